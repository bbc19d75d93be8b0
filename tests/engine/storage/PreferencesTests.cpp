/*
 * Checks the preference store: typed values by key, held in memory and written to one JSON file.
 * The store is shared by the whole process, so the fixture resets it around each test and opens a
 * file in the temporary folder. A change marks the store dirty; Save or the end of the frame
 * writes it and clears the mark. Reopen makes a test read what is on the disk and not what is in
 * memory.
 */
#include "engine/platform/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <bit>

namespace Engine {
namespace {

class PreferencesTest : public Testing::RuntimeTest {
protected:
    // The base class goes first because the temporary folder comes from it. Reset drops what an
    // earlier test may have left in the store.
    void SetUp() override {
        RuntimeTest::SetUp();
        Preferences::Reset();
        file_ = TempDir() / "preferences.json";
        Preferences::Open(file_);
    }
    void TearDown() override {
        // Comes before the base class teardown, so the store is closed while the runtime is still
        // there.
        Preferences::Reset();
        RuntimeTest::TearDown();
    }
    void Reopen() {
        Preferences::Reset();
        Preferences::Open(file_);
    }
    std::filesystem::path file_;
};

TEST_F(PreferencesTest, ValuesSurviveAReopenWithFloatsBitExact) {
    // Includes negative zero, which compares equal to zero, the smallest subnormal and the largest
    // finite float. This is why the check below compares bits.
    const float floats[] = {0.1f, -0.0f, 1e-45f, 3.4028235e38f, 0.33333334f, -1.0000002f};
    for (int i = 0; i < 6; ++i)
        Preferences::SetFloat("f" + std::to_string(i), floats[i]);
    // Written as a subtraction because 2147483648 does not fit an int literal.
    Preferences::SetInt("diffculty", -2147483647 - 1);
    Preferences::SetString("SelectedCarName", "Lada \"Nova\" \xD0\xB6");
    Preferences::SetInt("kind", 1);
    Preferences::SetString("kind", "now a text");  // one value per key: the last kind set wins
    Preferences::Save();
    EXPECT_FALSE(Preferences::IsDirty());

    Reopen();
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(Preferences::GetFloat("f" + std::to_string(i), 7)),
                  std::bit_cast<std::uint32_t>(floats[i]));
    }
    EXPECT_EQ(Preferences::GetInt("diffculty", 5), -2147483647 - 1);
    EXPECT_EQ(Preferences::GetString("SelectedCarName"), "Lada \"Nova\" \xD0\xB6");
    EXPECT_EQ(Preferences::GetString("kind"), "now a text");
    EXPECT_EQ(Preferences::GetInt("kind", 3), 3);  // held as a text, so not an int
    EXPECT_TRUE(Preferences::HasKey("kind"));
    EXPECT_FALSE(Preferences::HasKey("absent"));
    EXPECT_EQ(Preferences::GetFloat("absent", 2.5f), 2.5f);

    Preferences::DeleteKey("kind");
    Preferences::Save();
    Reopen();
    EXPECT_FALSE(Preferences::HasKey("kind"));
    EXPECT_TRUE(Preferences::HasKey("diffculty"));
}

TEST_F(PreferencesTest, AChangeReachesTheDiskAtTheEndOfItsFrame) {
    Preferences::SetInt("CameraIndex", 2);
    EXPECT_TRUE(Preferences::IsDirty());
    EXPECT_FALSE(std::filesystem::exists(file_));
    // No Save here: the frame itself must write the file.
    RunFrames(1);
    EXPECT_FALSE(Preferences::IsDirty());
    EXPECT_EQ(Files::ReadAll(file_), R"({"floats":{},"ints":{"CameraIndex":2},"strings":{}})");
    Preferences::SetInt("CameraIndex", 2);  // no change, nothing to write
    EXPECT_FALSE(Preferences::IsDirty());
}

TEST_F(PreferencesTest, ADamagedStoreGivesDefaultsAndIsKeptAside) {
    const std::string damaged[] = {"", "{\"ints\":{\"a\":1}", "[1]", R"({"ints":[]})", R"({"other":{}})"};
    // Each text fails as a whole: empty, cut short, not an object, a group of the wrong type, an
    // unknown group. The log capture is new for each one, so one warning per text is expected.
    for (const std::string& text : damaged) {
        LogCapture log;
        Files::WriteAtomic(file_, text);
        Reopen();
        EXPECT_FALSE(Preferences::HasKey("a")) << text;
        EXPECT_EQ(log.Count(LogLevel::Warning, "cannot read"), 0);
        EXPECT_EQ(log.Count(LogLevel::Warning, "cannot be read"), 1) << text;
        EXPECT_FALSE(std::filesystem::exists(file_));
    }
    // The second text ended up under number 2, so each damaged file gets its own name and replaces
    // none before it.
    EXPECT_EQ(Files::ReadAll(TempDir() / "preferences.json.damaged-2"), "{\"ints\":{\"a\":1}");

    // A bad value drops only itself.
    Files::WriteAtomic(file_,
                       R"({"ints":{"a":1,"b":"x","c":3000000000},"floats":{"d":null,"e":1e39,"f":0.1}})");
    LogCapture log;
    Reopen();
    EXPECT_EQ(Preferences::GetInt("a"), 1);
    EXPECT_FALSE(Preferences::HasKey("b"));
    EXPECT_FALSE(Preferences::HasKey("c"));
    EXPECT_FALSE(Preferences::HasKey("d"));
    EXPECT_FALSE(Preferences::HasKey("e"));
    EXPECT_EQ(Preferences::GetFloat("f"), 0.1f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);
    EXPECT_TRUE(std::filesystem::exists(file_));
}

TEST_F(PreferencesTest, CallerErrorsAreLoggedAndChangeNothing) {
    LogCapture log;
    Preferences::SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(Preferences::HasKey("volume"));
    EXPECT_EQ(log.Count(LogLevel::Error, "volume"), 1);
    Preferences::DeleteKey("never set");
    // Covers both calls above: neither the refused NaN nor the deletion of an absent key may cause
    // a write.
    EXPECT_FALSE(Preferences::IsDirty());
}

}  // namespace
}  // namespace Engine
