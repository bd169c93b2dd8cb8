/*
 * Offers the badge as a world service and, on request, fills it from the settings store before
 * showing its panel.
 */
#include "meta/SetOpponentInfo.h"

#include "meta/MetaKeys.h"
#include "store/SettingsStore.h"

namespace cc {

void SetOpponentInfo::Awake() { world().services().Provide(this); }
void SetOpponentInfo::OnDestroy() { world().services().Withdraw(this); }

void SetOpponentInfo::ActiveOpponentInfo() {
  const SettingsStore& store = SettingsStore::Current();
  const int face = store.GetInt(MetaKeys::kAiFaceNumber, 0);
  // An index outside the list or an empty slot shows no face; name and panel still appear.
  if (face >= 0 && face < static_cast<int>(AiFacesInGame.size()) && AiFacesInGame[face])
    AiFacesInGame[face]->SetActive(true);
  if (opponentNameTextInGame) opponentNameTextInGame->text = store.GetString(MetaKeys::kAiName, "");
  if (OpponentInfoPanelInGame) OpponentInfoPanelInGame->SetActive(true);
}

}  // namespace cc
