/*
 * Sells extra moves or a board shuffle for coins through one panel, with offer_ recording which
 * sale is open. Making an offer fills and shows the panel; Buy or Decline then closes it and
 * carries out the outcome. The balance belongs to GameManager, the shuffle to InputHandler, and
 * the results of a continue go back through the two stored callbacks.
 */
#include "level/CoinShop.h"

#include <initializer_list>

#include "base/Log.h"
#include "board/InputGate.h"
#include "board/InputHandler.h"
#include "level/GameManager.h"

namespace cc {

namespace {
// Joined by appending: GCC 12 at -O3 misreads literal + temporary string as an overlapping copy.
std::string Cat(std::initializer_list<std::string> parts) {
  std::string out;
  for (const std::string& p : parts) out += p;
  return out;
}
std::string Coins(int n) { return Cat({std::to_string(n), " coins"}); }
}  // namespace

void CoinShop::Awake() { world().services().Provide(this); }
void CoinShop::OnDestroy() { world().services().Withdraw(this); }

int CoinShop::price() const {
  switch (offer_) {
    case Offer::Continue:
      return continuePrice;
    case Offer::Shuffle:
      return shufflePrice;
    case Offer::None:
      break;
  }
  return 0;
}

bool CoinShop::OfferContinue(std::function<void(int)> onBuy, std::function<void()> onDecline) {
  // With no panel the offer is refused before the flag is set, so the caller takes its losing path
  // at once.
  if (continueOffered_ || !panel) return false;
  continueOffered_ = true;
  onBuyMoves_ = std::move(onBuy);
  onDecline_ = std::move(onDecline);
  Log::Write(Cat({"Offered +", std::to_string(continueMoves), " moves for ", Coins(continuePrice)}));
  Show(Offer::Continue, "OUT OF MOVES",
       Cat({"+", std::to_string(continueMoves), " moves to finish the level?"}));
  return true;
}

void CoinShop::OfferShuffle() {
  GameManager* gm = GameManager::instance;
  InputHandler* board = InputHandler::instance;
  // An open offer blocks a shuffle, which would otherwise wipe the callbacks of a pending
  // continue.
  if (offer_ != Offer::None || !gm || gm->gameState != GameManager::GameState::Running || !board ||
      !InputHandler::canControl || board->resolving())
    return;
  onBuyMoves_ = nullptr;
  onDecline_ = nullptr;
  Show(Offer::Shuffle, "SHUFFLE", "Deal the board anew?");
}

void CoinShop::Show(Offer offer, const std::string& title, const std::string& body) {
  // Set before the texts, because price() reads offer_ for the buy button.
  offer_ = offer;
  if (titleText) titleText->text = title;
  if (bodyText) bodyText->text = body;
  if (priceText) priceText->text = Cat({"BUY ", std::to_string(price())});
  if (messageText) messageText->text.clear();
  if (panel) panel->SetActive(true);
}

void CoinShop::Close() {
  offer_ = Offer::None;
  if (panel) panel->SetActive(false);
}

void CoinShop::Buy() {
  GameManager* gm = GameManager::instance;
  if (offer_ == Offer::None || !gm) return;
  // Read before Close(), after which price() returns 0.
  const int cost = price();
  if (!gm->SpendCoins(cost)) {
    if (messageText) messageText->text = "Not enough coins!";
    Log::Write(Cat({"Not enough coins: ", Coins(cost), " needed, ", std::to_string(gm->coinCount), " held"}));
    return;
  }
  // Kept because Close() resets offer_. Closing comes before the callback, since
  // LevelBoardLink::LevelRunning is false while a continue is open.
  const Offer bought = offer_;
  Close();
  if (bought == Offer::Continue) {
    Log::Write(Cat({"Bought +", std::to_string(continueMoves), " moves for ", Coins(cost)}));
    if (onBuyMoves_) onBuyMoves_(continueMoves);
  } else {
    Log::Write(Cat({"Bought a shuffle for ", Coins(cost)}));
    if (InputHandler* board = InputHandler::instance) board->ShuffleBoard().Forget();
  }
}

void CoinShop::Decline() {
  const Offer declined = offer_;
  if (declined == Offer::None) return;
  Close();
  if (declined == Offer::Continue && onDecline_) onDecline_();
}

}  // namespace cc
