// The garage's body-kit and decal tiles: every shipped kit and decal names a baked picture of its own, and
// the pictures show what the tile stands for, so no two tiles of one list look alike.

#include "engine/render/Texture.h"
#include "tests/tools/bake/BakeFixture.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>

using namespace Engine;

namespace {

namespace fs = std::filesystem;

const fs::path& Balance() {
    static const fs::path path =
        fs::path(VELMORA_SOURCE_DIR) / "content" / "Assets" / "Velmora_Assets" / "Balance";
    return path;
}

// A file that cannot be opened or parsed makes parse throw, which ends the test as failed.
nlohmann::json Read(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

class BakedTilePicturesTest : public Testing::RuntimeTest {
protected:
    // The picture an asset's PartIcon names, loaded from the baked content; none with a failure.
    std::shared_ptr<Texture2D> Picture(const nlohmann::json& item, const std::string& what) {
        // A missing icon is a failure, not an exception, so the callers skip the null picture and
        // still look at the remaining items.
        if (!item.contains("PartIcon")) {
            ADD_FAILURE() << what << " names no tile picture";
            return nullptr;
        }
        std::string error;
        auto picture =
            Texture2D::Load(Testing::BakedContent() / item["PartIcon"]["Asset"].get<std::string>(), error);
        EXPECT_TRUE(picture) << what << ": " << error;
        return picture;
    }
    // One clearly different pixel is enough to tell two pictures apart, and so is a different
    // size.
    static bool Alike(const Texture2D& a, const Texture2D& b) {
        if (a.Width() != b.Width() || a.Height() != b.Height())
            return false;
        for (int y = 0; y < a.Height(); ++y) {
            for (int x = 0; x < a.Width(); ++x) {
                const Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
                // The four channel differences are added up: 0.004 in each makes 0.016 and still
                // counts as alike, while 0.03 in a single channel does not.
                if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a) >
                    0.02f)
                    return false;
            }
        }
        return true;
    }
};

TEST_F(BakedTilePicturesTest, EachBodyKitShowsItsOwnCar) {
    int kits = 0;
    for (const auto& folder : fs::directory_iterator(Balance() / "Cars")) {
        // Each car's folder holds an asset named after the folder itself, as in Name/Name.asset.
        const fs::path file = folder.path() / (folder.path().filename().string() + ".asset");
        const nlohmann::json car = Read(file);
        std::vector<std::shared_ptr<Texture2D>> pictures;
        for (const auto& body : car["Bodies"]) {
            const std::string what = file.filename().string() + " " + body["BodyID"].get<std::string>();
            if (auto picture = Picture(body, what)) {
                // Each picture is held against the earlier ones of the same car, so a pair is
                // compared once. Kits of different cars are not compared.
                for (const auto& other : pictures)
                    EXPECT_FALSE(Alike(*picture, *other)) << what << " looks like another kit of its car";
                pictures.push_back(picture);
                ++kits;
            }
        }
    }
    // Just the pictures that loaded are counted, so the test cannot pass by finding too few kits.
    EXPECT_GE(kits, 12);
}

TEST_F(BakedTilePicturesTest, EachDecalShowsACarWearingIt) {
    std::map<std::string, std::shared_ptr<Texture2D>> pictures;
    for (const auto& entry : fs::directory_iterator(Balance() / "Decals")) {
        const nlohmann::json decal = Read(entry.path());
        // Null pictures never enter the map, so the comparisons below can dereference every entry.
        if (auto picture = Picture(decal, entry.path().filename().string()))
            pictures[entry.path().stem().string()] = picture;
    }
    ASSERT_TRUE(pictures.count("Decal_Blank"));
    for (const auto& [name, picture] : pictures) {
        for (const auto& [other, otherPicture] : pictures) {
            // The order of names picks each pair once and keeps a picture from being compared with
            // itself: three decals give three comparisons.
            if (other < name) {
                EXPECT_FALSE(Alike(*picture, *otherPicture)) << name << " and " << other << " look alike";
            }
        }
    }
}

}  // namespace
