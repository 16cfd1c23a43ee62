// A missing picture fails the load rather than showing a card with a hole in it.
#include "ads/house/HouseAdFiller.h"

#include "ads/house/HouseAdPicker.h"
#include "ads/house/HouseAdPresenter.h"

void FillSlot(HouseAdSlot& slot, const HouseAdPresenter* presenter, bool personalized, int& turn) {
  if (!presenter) {
    slot.Fail("nowhere to show it");
    return;
  }
  HouseAdFill fill = HouseAdPicker::Pick(presenter->cards, personalized, PlayerProgress::FromPrefs(), turn);
  if (fill.card < 0) {
    slot.Fail("no card fits");
    return;
  }
  if (!presenter->PicturesPresent(fill.card)) {
    slot.Fail("a picture of the card is missing");
    return;
  }
  slot.Fill(std::move(fill));
}
