// Opening an address: the system's opener, or the fake a test put in its place.
#include "platform/open_address.h"

#include <mutex>
#include <utility>

namespace platform {

namespace {

std::mutex& OpenerMutex() {
  static std::mutex mutex;
  return mutex;
}

AddressOpener& Opener() {
  static AddressOpener opener;
  return opener;
}

}  // namespace

void SetAddressOpenerForTesting(AddressOpener opener) {
  std::lock_guard<std::mutex> lock(OpenerMutex());
  Opener() = std::move(opener);
}

bool OpenAddress(const std::string& address) {
  AddressOpener opener;
  {
    std::lock_guard<std::mutex> lock(OpenerMutex());
    opener = Opener();
  }
  // Called outside the lock: a fake may well open another address itself.
  return opener ? opener(address) : OpenAddressWithSystem(address);
}

}  // namespace platform
