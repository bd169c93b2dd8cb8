// CoinWallet: where an arriving reward coin pays. The level's game manager keeps the balance and offers
// itself as the scene's wallet (core/Services.h); a coin that lands with no wallet pays nothing.
#pragma once

namespace cc {

class CoinWallet {
 public:
  virtual ~CoinWallet() = default;
  // The current world's wallet, or null.
  static CoinWallet* Current();
  virtual void AddCoin(int count) = 0;
};

}  // namespace cc
