#pragma once
#include <cstddef>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/AssetDecoders.h"

namespace assets {

// Image files read and decoded on worker threads ahead of their loads, so that
// a load later finds the pixels ready. A worker is given its file's path and
// hands back pixels through its future: that future is all it shares, and it
// touches no engine object; everything else here belongs to the main thread.
// What is held is bounded: at most MaxHeld files, each for at most MaxTicks
// ticks unless taken before. A worker dropped while it runs finishes on its own
// and its pixels are freed when it is reaped.
class ImagePrefetch {
 public:
  static constexpr std::size_t MaxHeld = 8;
  static constexpr int MaxTicks = 600;

  ImagePrefetch() = default;
  // Waits for the workers still running.
  ~ImagePrefetch();
  ImagePrefetch(const ImagePrefetch&) = delete;
  ImagePrefetch& operator=(const ImagePrefetch&) = delete;

  // Starts a worker on the file under that key, unless the key is held already.
  // The oldest held file makes room when MaxHeld are held. Nothing starts while
  // MaxHeld dropped workers still run, or when no thread can be had.
  void Start(const std::string& key, const std::filesystem::path& file);
  bool Holds(std::string_view key) const;
  // The key's pixels, waiting for its worker if it is still running; nullopt when
  // the key is not held or its file did not read or decode. The key is no longer
  // held afterwards either way.
  std::optional<DecodedImage> Take(std::string_view key);
  // One frame has passed: files held for MaxTicks are dropped, finished workers
  // of dropped files reaped.
  void Tick();

  std::size_t heldCount() const { return held_.size(); }

 private:
  using Result = std::future<std::optional<DecodedImage>>;
  struct Job {
    std::string key;
    Result result;
    int ticks = 0;
  };
  void Drop(std::size_t index);
  void Reap();

  std::vector<Job> held_;  // oldest first
  std::vector<Result> dropped_;
};

}  // namespace assets
