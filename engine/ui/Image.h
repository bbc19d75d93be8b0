#pragma once
// Pictures in a rectangle: a whole picture or a part of one, stretched (Simple), with fixed corners and
// stretched edges (Sliced, nine parts by the border), or partly shown (Filled: a bar along either axis or a
// sweep around the centre). RawImage shows any texture (a picture, or a render texture a camera draws into)
// with a UV rectangle.

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace Engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// Picture pixels at each edge that slicing keeps unstretched.
struct SpriteBorder {
    float Left = 0;
    float Bottom = 0;
    float Right = 0;
    float Top = 0;
    template <class F>
    void Fields(F& f) {
        f("Left", Left);
        f("Bottom", Bottom);
        f("Right", Right);
        f("Top", Top);
    }
    bool operator==(const SpriteBorder&) const = default;
};

class Image final : public Graphic {
    ENGINE_COMPONENT(Image)
public:
    std::shared_ptr<Texture2D> Sprite;  // none: plain colour
    Engine::Rect SpriteRect;            // picture pixels from the bottom left; empty: the whole picture
    SpriteBorder Border;                // for Sliced
    ImageType Type = ImageType::Simple;
    Engine::FillMethod FillMethod = Engine::FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int FillOrigin = 0;
    float FillAmount = 1;
    bool FillClockwise = true;
    bool FillCenter = true;  // Sliced: whether the middle part is drawn
    bool PreserveAspect = false;
    float PixelsPerUnitMultiplier = 1;  // Sliced: border pixels per reference pixel

    template <class F>
    void Fields(F& f) {
        Graphic::Fields(f);
        f("Sprite", Sprite);
        f("SpriteRect", SpriteRect);
        f("Border", Border);
        f("Type", Type);
        f("FillMethod", FillMethod);
        f("FillOrigin", FillOrigin);
        f("FillAmount", FillAmount);
        f("FillClockwise", FillClockwise);
        f("FillCenter", FillCenter);
        f("PreserveAspect", PreserveAspect);
        f("PixelsPerUnitMultiplier", PixelsPerUnitMultiplier);
    }

    // The part of the picture used, in picture pixels (the whole picture when SpriteRect is empty).
    Engine::Rect SourceRect() const;
    // Makes the rectangle the size of the picture part.
    void SetNativeSize();

    void PopulateMesh(UiMesh& mesh, const UiDrawContext& context) const override;
    std::shared_ptr<const Engine::Texture> MainTexture() const override;
    float PreferredSize(int axis) const override;
    // A filled image is hit only where it is filled.
    bool Raycast(Vector2 screen) const override;

private:
    Engine::Rect DrawnRect() const;  // the rectangle, fitted to the picture's aspect when PreserveAspect
};

class RawImage final : public Graphic {
    ENGINE_COMPONENT(RawImage)
public:
    std::shared_ptr<Engine::Texture> Texture;  // a picture or a render texture
    Engine::Rect UVRect{0, 0, 1, 1};

    template <class F>
    void Fields(F& f) {
        Graphic::Fields(f);
        f("Texture", Texture);
        f("UVRect", UVRect);
    }

    void PopulateMesh(UiMesh& mesh, const UiDrawContext& context) const override;
    std::shared_ptr<const Engine::Texture> MainTexture() const override;
    float PreferredSize(int axis) const override;
};

}  // namespace Engine
