/*
 * Polls each frame and shows the band once a version waits; either answer sets answered_, which
 * ends the polling.
 */
#include "ui/NewVersionNotice.h"

#include "engine/World.h"

void NewVersionNotice::update() {
  if (answered_ || !band || band->activeSelf()) return;
  if (eng::Application::newVersionWaiting()) band->setActive(true);
}

void NewVersionNotice::Restart() {
  answered_ = true;
  eng::Application::restartIntoNewVersion();
}

void NewVersionNotice::Later() {
  answered_ = true;
  if (band) band->setActive(false);
}
