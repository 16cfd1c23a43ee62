#include "platform/WavLength.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace plat {
namespace {

std::uint32_t le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
unsigned le16(const unsigned char* p) { return p[0] | (p[1] << 8); }

// Sample layouts whose data chunk is the samples themselves: PCM, float, and the extensible
// header (whose own sub-format is one of those for every file the game ships).
bool plainSamples(unsigned tag) { return tag == 1 || tag == 3 || tag == 0xFFFE; }

}  // namespace

bool wavSeconds(const std::string& file, double& seconds, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open the file";
    return false;
  }
  // The header chunks come first; the samples behind them are never read, only their size.
  in.seekg(0, std::ios::end);
  const auto size = static_cast<std::uint64_t>(std::max<std::streamoff>(0, in.tellg()));
  in.seekg(0);
  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0) {
    error = "not a WAV file";
    return false;
  }
  unsigned tag = 0, channels = 0, bits = 0;
  std::uint32_t rate = 0, factFrames = 0;
  bool haveFormat = false, haveFact = false;
  for (std::uint64_t at = 12; at + 8 <= size;) {
    unsigned char head[8];
    in.seekg(static_cast<std::streamoff>(at));
    if (!in.read(reinterpret_cast<char*>(head), 8)) break;
    const std::uint32_t length = le32(head + 4);
    if (std::memcmp(head, "fmt ", 4) == 0 && length >= 16) {
      unsigned char body[16];
      if (!in.read(reinterpret_cast<char*>(body), 16)) break;
      tag = le16(body);
      channels = le16(body + 2);
      rate = le32(body + 4);
      bits = le16(body + 14);
      haveFormat = true;
    } else if (std::memcmp(head, "fact", 4) == 0 && length >= 4) {
      unsigned char body[4];
      if (!in.read(reinterpret_cast<char*>(body), 4)) break;
      factFrames = le32(body);
      haveFact = true;
    } else if (std::memcmp(head, "data", 4) == 0) {
      if (!haveFormat || rate == 0) break;
      if (plainSamples(tag)) {
        // A data chunk that claims more than the file holds is cut to what is there.
        const std::uint64_t available = std::min<std::uint64_t>(length, size - (at + 8));
        const unsigned bytesPerFrame = bits / 8 * std::max(1u, channels);
        seconds = bytesPerFrame > 0 ? static_cast<double>(available) / bytesPerFrame / rate : 0.0;
        return true;
      }
      if (haveFact) {
        seconds = static_cast<double>(factFrames) / rate;
        return true;
      }
      error = "compressed samples without a length";
      return false;
    }
    at += 8 + static_cast<std::uint64_t>(length) + (length & 1);  // chunks are padded to even sizes
  }
  error = "no format or data chunk";
  return false;
}

}  // namespace plat
