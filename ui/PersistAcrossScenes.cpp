/*
 * Marks its object on awake, ahead of any start code.
 */
#include "ui/PersistAcrossScenes.h"

void PersistAcrossScenes::awake() { gameObject().dontDestroyOnLoad(); }
