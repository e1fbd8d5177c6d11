#include "assets/ImagePrefetch.h"

#include <chrono>
#include <exception>
#include <system_error>
#include <utility>

#include "assets/PackageManifest.h"

namespace assets {
namespace {
// The worker's whole job. A failure answers nothing: the load then reads the
// file itself and reports what it finds, as without a prefetch.
std::optional<DecodedImage> ReadAndDecode(const std::filesystem::path& file) {
  std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(file);
  if (!bytes) return std::nullopt;
  return DecodePngPixels(*bytes, nullptr);
}

bool Finished(const std::future<std::optional<DecodedImage>>& result) {
  return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}
}  // namespace

// The futures of std::async join their threads as they go.
ImagePrefetch::~ImagePrefetch() = default;

void ImagePrefetch::Start(const std::string& key, const std::filesystem::path& file) {
  if (Holds(key)) return;
  Reap();
  // Workers dropped while running count too, so that the threads stay few.
  if (dropped_.size() >= MaxHeld) return;
  if (held_.size() >= MaxHeld) Drop(0);
  Result result;
  try {
    result = std::async(std::launch::async, &ReadAndDecode, file);
  } catch (const std::system_error&) {
    return;  // no thread to be had: the load decodes the file itself
  }
  held_.push_back({key, std::move(result), 0});
}

bool ImagePrefetch::Holds(std::string_view key) const {
  for (const Job& job : held_) {
    if (job.key == key) return true;
  }
  return false;
}

std::optional<DecodedImage> ImagePrefetch::Take(std::string_view key) {
  for (std::size_t i = 0; i < held_.size(); ++i) {
    if (held_[i].key != key) continue;
    Result result = std::move(held_[i].result);
    held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(i));
    try {
      return result.get();
    } catch (const std::exception&) {
      return std::nullopt;  // out of memory on the worker, say: the load tries again itself
    }
  }
  return std::nullopt;
}

void ImagePrefetch::Tick() {
  for (std::size_t i = 0; i < held_.size();) {
    if (++held_[i].ticks >= MaxTicks) {
      Drop(i);
    } else {
      ++i;
    }
  }
  Reap();
}

void ImagePrefetch::Drop(std::size_t index) {
  Result result = std::move(held_[index].result);
  held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(index));
  // Destroying a running worker's future would wait for it: it is reaped once finished instead.
  if (!Finished(result)) dropped_.push_back(std::move(result));
}

void ImagePrefetch::Reap() {
  std::erase_if(dropped_, [](const Result& r) { return Finished(r); });
}

}  // namespace assets
