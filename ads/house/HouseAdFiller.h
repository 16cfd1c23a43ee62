// The end of a house-ad load, shared by both adapters: a card that fits, with its pictures.
#pragma once
#include "ads/house/HouseAdSlot.h"

class HouseAdPresenter;

// Fills the slot or fails it with the reason: no presenter, no card fits, a picture is missing.
void FillSlot(HouseAdSlot& slot, const HouseAdPresenter* presenter, bool personalized, int& turn);
