// A stand-in for libFuzzer in the ordinary builds, so `make test` runs every target briefly
// without a compiler of its own: each file of the seed folder goes in as it is, then
// mutations of them (bit flips, bytes changed, cut, repeated or spliced from another seed)
// until the time is up. A crash is the sanitizers' (or the process's) to report; at the end
// one line says how many inputs ran.
//
//   fuzz_<target> SEED_FOLDER SECONDS
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using Bytes = std::vector<uint8_t>;

std::vector<Bytes> ReadSeeds(const std::filesystem::path& folder) {
  std::vector<Bytes> seeds;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::ifstream in(entry.path(), std::ios::binary);
    seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (seeds.empty()) seeds.emplace_back();
  return seeds;
}

Bytes Mutate(const std::vector<Bytes>& seeds, std::mt19937& random) {
  const auto pick = [&](size_t n) { return n == 0 ? size_t{0} : std::uniform_int_distribution<size_t>(0, n - 1)(random); };
  Bytes bytes = seeds[pick(seeds.size())];
  const int changes = 1 + static_cast<int>(pick(8));
  static const uint8_t kInteresting[] = {0, 1, 0x7f, 0x80, 0xff, '"', '[', ']', '{', '}', ',', ':', '-', '9', 'e'};
  for (int i = 0; i < changes; ++i) {
    switch (pick(6)) {
      case 0:
        if (!bytes.empty()) bytes[pick(bytes.size())] ^= static_cast<uint8_t>(1u << pick(8));
        break;
      case 1:
        if (!bytes.empty()) bytes[pick(bytes.size())] = kInteresting[pick(sizeof kInteresting)];
        break;
      case 2:
        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(pick(bytes.size() + 1)),
                     kInteresting[pick(sizeof kInteresting)]);
        break;
      case 3:
        if (!bytes.empty()) {
          const size_t at = pick(bytes.size());
          bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                      bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), at + 1 + pick(16))));
        }
        break;
      case 4:
        if (!bytes.empty() && bytes.size() < (1u << 20)) {  // repeat a piece
          const size_t at = pick(bytes.size()), length = 1 + pick(std::min<size_t>(64, bytes.size() - at));
          const Bytes piece(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                            bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
          bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(pick(bytes.size() + 1)), piece.begin(), piece.end());
        }
        break;
      default: {  // splice the tail of another seed
        const Bytes& other = seeds[pick(seeds.size())];
        bytes.resize(pick(bytes.size() + 1));
        bytes.insert(bytes.end(), other.begin() + static_cast<std::ptrdiff_t>(pick(other.size() + 1)), other.end());
      }
    }
  }
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: " << argv[0] << " SEED_FOLDER SECONDS\n";
    return 2;
  }
  const std::vector<Bytes> seeds = ReadSeeds(argv[1]);
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(std::stod(argv[2]));
  std::mt19937 random(std::random_device{}());
  long executions = 0;
  for (const Bytes& seed : seeds) {
    LLVMFuzzerTestOneInput(seed.data(), seed.size());
    ++executions;
  }
  while (std::chrono::steady_clock::now() < until) {
    const Bytes input = Mutate(seeds, random);
    LLVMFuzzerTestOneInput(input.data(), input.size());
    ++executions;
  }
  std::cout << argv[0] << ": " << executions << " executions, 0 findings\n";
  return 0;
}
