/*
 * Keeps the process's client in a function-local static, which Client fills with a FileStore when
 * empty and Install replaces, destroying the previous one.
 */
#include "achievements/StoreClient.h"

#include "achievements/FileStore.h"

namespace achievements {

namespace {
std::unique_ptr<StoreClient>& Current() {
  static std::unique_ptr<StoreClient> client;
  return client;
}
}  // namespace

StoreClient& Client() {
  if (!Current()) Current() = std::make_unique<FileStore>();
  return *Current();
}

void Install(std::unique_ptr<StoreClient> client) { Current() = std::move(client); }

}  // namespace achievements
