// CoinShop: what coins buy. Two offers, one panel:
//   continue  when a level runs out of moves with goals open, "+5 moves" for a price; declined (or refused
//             and then declined) the level is lost as before. Offered once per level.
//   shuffle   the booster button on the game screen: the board dealt anew, for a price, while the board is
//             the player's to touch.
// The panel names the offer and its price on the buy button: pressing it is the confirmation. With too few
// coins the buy is refused (a line on the panel says so, nothing is spent) and the panel stays for a decline.
// Every purchase and refusal writes a log line ("Bought +5 moves for 100 coins", "Not enough coins ...").
#pragma once

#include <functional>
#include <string>

#include "core/GameObject.h"
#include "core/World.h"
#include "ui/Ui.h"

namespace cc {

class CoinShop : public Behaviour<CoinShop> {
 public:
  enum class Offer { None, Continue, Shuffle };

  static inline ServiceRef<CoinShop> instance;

  int continuePrice = 100;
  int continueMoves = 5;
  int shufflePrice = 50;

  Ref<GameObject> panel;  // the offer panel (it covers the board while shown)
  Ref<Text> titleText;
  Ref<Text> bodyText;
  Ref<Text> priceText;            // on the buy button
  Ref<Text> messageText;          // the refusal
  Ref<GameObject> shuffleButton;  // the booster on the game screen

  void Awake() override;
  void OnDestroy() override;

  // The level has run out of moves with goals open. Returns false (and does nothing) once a continue has
  // been offered this level: the caller then ends the level. onBuy gets the moves bought; onDecline ends it.
  bool OfferContinue(std::function<void(int)> onBuy, std::function<void()> onDecline);
  // The booster button: offers a shuffle (only while the board is open to the player).
  void OfferShuffle();
  // The panel's buttons.
  void Buy();
  void Decline();

  Offer offer() const { return offer_; }
  int price() const;
  bool continueOffered() const { return continueOffered_; }

 private:
  void Show(Offer offer, const std::string& title, const std::string& body);
  void Close();

  Offer offer_ = Offer::None;
  bool continueOffered_ = false;
  std::function<void(int)> onBuyMoves_;
  std::function<void()> onDecline_;
};

}  // namespace cc
