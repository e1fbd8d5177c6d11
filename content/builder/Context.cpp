/*
 * Folds the named builder sources, in the order given, into one recipe line.
 */
#include "builder/Context.h"

namespace content {

std::string BuildContext::SourceHash(const std::vector<std::string>& names) const {
  std::string all;
  for (const std::string& n : names) all += n + ":" + HashFile(contentDir / "builder" / n) + ";";
  return "\nsources " + HashText(all);
}

}  // namespace content
