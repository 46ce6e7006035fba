// A font file cut short or garbled is turned away with one line, never read past its end,
// and its texts are drawn in the system's DejaVu Sans.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "platform/render/FontAtlas.h"
#include "platform/resources/Resources.h"

namespace {

TEST(CutFont, ATruncatedOrGarbledFontIsRefusedWithOneLine) {
  std::ifstream real("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
  if (!real) GTEST_SKIP() << "no DejaVu font";
  const std::string bytes{std::istreambuf_iterator<char>(real), std::istreambuf_iterator<char>()};
  std::string pattern = (std::filesystem::temp_directory_path() / "longshot-fonts-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path root = pattern;
  std::filesystem::create_directories(root / "Fonts");
  std::ofstream(root / "Fonts/Cut.ttf", std::ios::binary) << bytes.substr(0, 300);
  std::string garbled = bytes.substr(0, 4096);
  // Byte 4 is the high half of the big-endian table count, making it at least 0x7F00 = 32512; at
  // 16 bytes an entry, that directory would run far past the 4096 bytes kept.
  garbled[4] = '\x7f';  // claims thousands of tables
  std::ofstream(root / "Fonts/Garbled.ttf", std::ios::binary) << garbled;
  platform::Resources::SetRoot(root);
  platform::FontAtlas::ClearCache();
  for (const char* name : {"Cut", "Garbled"}) {
    ::testing::internal::CaptureStderr();
    const auto atlas = platform::FontAtlas::Get(name, platform::FontStyle::Normal, 16);
    const std::string lines = ::testing::internal::GetCapturedStderr();
    // A refused font still yields an atlas, built from the fallback. The checks in this loop do
    // not end the test on failure, so the clean-up below it still runs.
    EXPECT_NE(atlas, nullptr) << name;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
    EXPECT_NE(lines.find(std::string(name) + ".ttf: table directory"), std::string::npos) << lines;
    EXPECT_NE(lines.find("drawn in DejaVuSans.ttf instead"), std::string::npos) << lines;
  }
  // The root is shared by the whole process, so later tests need it put back, and the cache
  // emptied of atlases made under the temporary one.
  platform::Resources::SetRoot(SNIPER_ASSETS_DIR);
  platform::FontAtlas::ClearCache();
  std::filesystem::remove_all(root);
}

}  // namespace
