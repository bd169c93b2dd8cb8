/*
 * Looks the wallet up afresh on each call, keeping no pointer.
 */
#include "fx/CoinWallet.h"

#include "core/World.h"

namespace cc {

CoinWallet* CoinWallet::Current() {
  return World::Exists() ? World::Get().services().Find<CoinWallet>() : nullptr;
}

}  // namespace cc
