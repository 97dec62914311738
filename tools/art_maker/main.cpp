// skyhop_art_maker: paints the game's built-in pictures into an art folder.
//
//   skyhop_art_maker --out DIR
//
// Every built-in picture of the art generator goes into DIR at each of its
// densities as "<name>@<density>x.png", with the index art.json the game's
// art library reads (names, densities, nine-slice borders in reference
// pixels). Pictures are painted on several threads; a file whose bytes are
// already there is left as it is, and the index is written last (to a
// temporary file, then renamed), so a build that stops half-way never leaves
// an index naming missing pictures. The same painters always give the same
// bytes.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/art/art_generator.h"
#include "engine/art_library.h"
#include "engine/png_codec.h"

namespace {

using engine::ArtLibrary;
using engine::art::ArtGenerator;

struct Job {
  std::string name;
  float density;
};

bool SameBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  const std::vector<uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return old == bytes;
}

bool WriteFile(const std::filesystem::path& file, const std::string& text) {
  const std::filesystem::path temporary = file.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out.write(text.data(), std::streamsize(text.size()))) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, file, error);
  return !error;
}

int Usage() {
  std::fprintf(stderr, "usage: skyhop_art_maker --out DIR\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path out;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else {
      return Usage();
    }
  }
  if (out.empty()) return Usage();
  std::error_code error;
  std::filesystem::create_directories(out, error);
  if (error) {
    std::fprintf(stderr, "skyhop_art_maker: cannot make %s: %s\n", out.c_str(), error.message().c_str());
    return 1;
  }

  nlohmann::json images = nlohmann::json::array();
  std::vector<Job> jobs;
  for (const std::string& name : ArtGenerator::BuiltInNames()) {
    nlohmann::json item{{"name", name}, {"densities", ArtGenerator::Densities(name)}};
    if (const auto slices = ArtGenerator::ReferenceNineSlice(name)) {
      item["slices"] = {slices->left, slices->top, slices->right, slices->bottom};
    }
    images.push_back(std::move(item));
    for (const float density : ArtGenerator::Densities(name)) jobs.push_back({name, density});
  }

  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex report;
  auto worker = [&] {
    for (std::size_t i = next++; i < jobs.size(); i = next++) {
      const Job& job = jobs[i];
      const std::filesystem::path file = out / ArtLibrary::FileName(job.name, job.density);
      const std::optional<engine::RgbaImage> image = ArtGenerator::PaintAt(job.name, job.density);
      const std::vector<uint8_t> bytes = image ? engine::PngCodec::Encode(*image) : std::vector<uint8_t>();
      if (bytes.empty()) {
        std::lock_guard lock(report);
        std::fprintf(stderr, "skyhop_art_maker: %s painted nothing\n", file.c_str());
        failed = true;
        continue;
      }
      if (SameBytes(file, bytes)) continue;
      if (!WriteFile(file, std::string(bytes.begin(), bytes.end()))) {
        std::lock_guard lock(report);
        std::fprintf(stderr, "skyhop_art_maker: cannot write %s\n", file.c_str());
        failed = true;
      }
    }
  };
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (std::thread& t : pool) t.join();
  if (failed) return 1;

  const nlohmann::json index{{"referencePixelsPerUnit", ArtGenerator::kReferencePixelsPerUnit}, {"images", images}};
  if (!WriteFile(out / ArtLibrary::kIndexFile, index.dump(1) + "\n")) {
    std::fprintf(stderr, "skyhop_art_maker: cannot write %s\n", (out / ArtLibrary::kIndexFile).c_str());
    return 1;
  }
  return 0;
}
