/*
 * Settles who the opponent is, then starts the match. On a rematch Start reads the stored opponent
 * back and skips the search. Otherwise a repeating call keeps redrawing a face and name while a
 * coroutine waits, stops the flipping, fills the badge and stores the result. opponentName and
 * randomFaceNumber carry the latest draw between the two, so whatever they hold when the flipping
 * stops is the opponent.
 */
#include "meta/RandomOpponent.h"

#include "base/Log.h"
#include "base/Random.h"
#include "level/GameManager.h"
#include "meta/MetaKeys.h"
#include "meta/SetOpponentInfo.h"
#include "store/SettingsStore.h"

namespace cc {

namespace {
// Shows faces[shown] and hides every other face.
void ShowOnly(const std::vector<Ref<GameObject>>& faces, int shown) {
  for (size_t i = 0; i < faces.size(); ++i)
    if (faces[i]) faces[i]->SetActive(static_cast<int>(i) == shown);
}

std::string Draw(const std::vector<std::string>& names) {
  // An empty list has no index to draw, so the name comes out empty.
  if (names.empty()) return "";
  return names[Random::Range(0, static_cast<int>(names.size()))];
}
}  // namespace

void RandomOpponent::Start() {
  // A rematch meets the opponent of the last match again: no search, the badge at once.
  const SettingsStore& store = SettingsStore::Current();
  // Without a stored name even a rematch goes through the search, as there is nobody to bring
  // back.
  if (GameManager::instance && GameManager::instance->isRematch && store.HasKey(MetaKeys::kAiName)) {
    opponentName = store.GetString(MetaKeys::kAiName, "");
    randomFaceNumber = store.GetInt(MetaKeys::kAiFaceNumber, 0);
    Log::Write("Rematch with " + opponentName);
    gameObject()->SetActive(false);
    if (SetOpponentInfo::instance) SetOpponentInfo::instance->ActiveOpponentInfo();
    GameManager::instance->StartTheGame();
    return;
  }
  InvokeRepeating([this] { GenerateAIRandomFace(); }, 0, kFlipSeconds);
  StartCoroutine(StartRandomTimer());
}

Routine RandomOpponent::StartRandomTimer() {
  // The upper bound is exclusive, as in the index draws, so the wait is 2 or 3 whole seconds.
  co_await WaitForSeconds{static_cast<float>(Random::Range(2, 4))};

  // The face and name on show now are the opponent: stop flipping before anything is copied.
  if (searchingText) searchingText->text = "OPPONENT FOUND !";
  CancelInvoke();
  co_await WaitForSeconds{kFoundSeconds};

  if (SetOpponentInfo* badge = SetOpponentInfo::instance) {
    if (badge->opponentNameTextInGame) badge->opponentNameTextInGame->text = opponentName;
    // The badge has its own list of faces, which may be shorter than AIfaces; an index beyond it
    // shows no face.
    if (randomFaceNumber < static_cast<int>(badge->AiFacesInGame.size()) &&
        badge->AiFacesInGame[randomFaceNumber])
      badge->AiFacesInGame[randomFaceNumber]->SetActive(true);
    if (VSPanelAnimation) VSPanelAnimation->Play("VSPanelOut");
    if (badge->OpponentInfoPanelInGame) badge->OpponentInfoPanelInGame->SetActive(true);
  } else if (VSPanelAnimation) {
    VSPanelAnimation->Play("VSPanelOut");
  }

  SettingsStore& store = SettingsStore::Current();
  // Both keys are written here for the rematch branch of Start, which reads them back.
  store.SetInt(MetaKeys::kAiFaceNumber, randomFaceNumber);
  store.SetString(MetaKeys::kAiName, opponentName);
  if (SetOpponentInfo::instance) SetOpponentInfo::instance->ActiveOpponentInfo();
  if (GameManager::instance) GameManager::instance->StartTheGame();
}

void RandomOpponent::GenerateAIRandomFace() {
  // With no faces no name is drawn either, and opponentName stays as it was.
  if (AIfaces.empty()) return;
  randomFaceNumber = Random::Range(0, static_cast<int>(AIfaces.size()));
  ShowOnly(AIfaces, randomFaceNumber);
  opponentName = randomFaceNumber <= kLastBoyFace ? GenerateRandomBoyName() : GenerateRandomGirlName();
  if (opponentNameText) opponentNameText->text = opponentName;
}

std::string RandomOpponent::GenerateRandomBoyName() { return Draw(boyNames); }
std::string RandomOpponent::GenerateRandomGirlName() { return Draw(girlNames); }

void RandomOpponent::GeneratePlayerRandomFace() {
  if (playerFaces.empty()) return;
  // Writes the same randomFaceNumber as the opponent's draw, so the field holds whichever draw
  // came last.
  randomFaceNumber = Random::Range(0, static_cast<int>(playerFaces.size()));
  ShowOnly(playerFaces, randomFaceNumber);
}

}  // namespace cc
