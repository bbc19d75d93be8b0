/*
 * Builds the triangles of images and raw textures and tells layout how large the picture wants to
 * be. An image first settles which part of the picture it uses, then the rectangle fitted to that
 * part, and then emits a nine-part, filled or plain shape by its type. A filled image's mesh is
 * also its hit area: the hit test rebuilds the mesh and looks for the point in its triangles.
 * Vertices carry the plain colour, without the canvas groups' alpha.
 */
#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// A point of the rectangle `r` given in fractions (0..1 each way), and the matching picture coordinate.
struct Frame {
    Engine::Rect rect;
    Vector2 uvMin, uvMax;
    Vector2 Point(Vector2 f) const { return {rect.x + rect.width * f.x, rect.y + rect.height * f.y}; }
    Vector2 Uv(Vector2 f) const {
        return {uvMin.x + (uvMax.x - uvMin.x) * f.x, uvMin.y + (uvMax.y - uvMin.y) * f.y};
    }
    UiVertex Vertex(Vector2 f, Color c) const { return {Point(f), Uv(f), c}; }
};

// The point where a ray from the centre of the unit square at `degrees` (0 right, counter-clockwise) leaves
// it, as fractions of the square.
Vector2 SquareEdge(float degrees) {
    const float a = degrees * Mathf::Deg2Rad;
    const float dx = std::cos(a), dy = std::sin(a);
    // Dividing by the larger component stretches the direction until it meets an edge: 0 degrees
    // gives (1, 0.5), and 45 degrees, where both components are equal, gives the corner (1, 1).
    const float m = std::max(std::fabs(dx), std::fabs(dy));
    return {0.5f + 0.5f * dx / m, 0.5f + 0.5f * dy / m};
}

// Works in fractions of the frame, so in a rectangle that is not square the angles stretch with it
// and the corners stay at 45 degrees. The caller handles amounts of 0 and 1.
void RadialFill(UiMesh& mesh, const Frame& f, int origin, float amount, bool clockwise, Color c) {
    static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    const float start = kStart[std::clamp(origin, 0, 3)];
    const float sweep = 360 * amount * (clockwise ? -1.0f : 1.0f);
    // The fan runs through every square corner inside the sweep, so its outline stays on the edges.
    std::vector<float> angles{start};
    const float step = clockwise ? -90.0f : 90.0f;
    // The first corner after the start in the sweep's direction (corners sit at 45 + k * 90).
    float corner =
        clockwise ? 45 + 90 * std::floor((start - 45) / 90) : 45 + 90 * std::ceil((start - 45) / 90);
    if (corner == start)
        corner += step;
    // From the bottom (-90), clockwise by half, the sweep ends at -270. The first corner is -135,
    // then -225; -315 is past the end. The angles -90, -135, -225, -270 make three triangles.
    for (; clockwise ? corner > start + sweep : corner < start + sweep; corner += step)
        angles.push_back(corner);
    angles.push_back(start + sweep);
    const UiVertex centre = f.Vertex({0.5f, 0.5f}, c);
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        const UiVertex a = f.Vertex(SquareEdge(angles[i]), c);
        const UiVertex b = f.Vertex(SquareEdge(angles[i + 1]), c);
        mesh.AddTriangle(centre, a, b);
    }
}

// Accepts either winding, which clockwise fans need since their triangles run the other way from
// the quads. A point on an edge gives a zero and counts as inside.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    const auto cross = [](Vector2 o, Vector2 u, Vector2 v) {
        return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
    };
    const float d1 = cross(p, a, b), d2 = cross(p, b, c), d3 = cross(p, c, a);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

}  // namespace

// Empty without a picture, which makes the callers skip aspect fitting and slicing.
Engine::Rect Image::SourceRect() const {
    if (!Sprite)
        return {};
    if (SpriteRect.width > 0 && SpriteRect.height > 0)
        return SpriteRect;
    return {0, 0, static_cast<float>(Sprite->Width()), static_cast<float>(Sprite->Height())};
}

void Image::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    // Without a picture the source is empty and would collapse the rectangle to zero, so the size
    // is left alone. Otherwise one picture pixel becomes one local unit.
    if (!rt || !Sprite)
        return;
    const Engine::Rect source = SourceRect();
    rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, source.width);
    rt->SetSizeWithCurrentAnchors(RectAxis::Vertical, source.height);
}

std::shared_ptr<const Texture> Image::MainTexture() const {
    return Sprite;
}

float Image::PreferredSize(int axis) const {
    const Engine::Rect source = SourceRect();
    return axis == 0 ? source.width : source.height;
}

Engine::Rect Image::DrawnRect() const {
    const RectTransform* rt = GetRectTransform();
    Engine::Rect r = rt ? rt->Rect() : Engine::Rect{};
    const Engine::Rect source = SourceRect();
    if (PreserveAspect && source.width > 0 && source.height > 0 && r.width > 0 && r.height > 0) {
        const float aspect = source.width / source.height;
        const Vector2 centre = r.Center();
        // Shrinks the side that is too long and never enlarges. A square picture in a 200 by 100
        // rectangle becomes 100 by 100, moved 50 to the right by the centre taken beforehand.
        if (r.width / r.height > aspect)
            r.width = r.height * aspect;
        else
            r.height = r.width / aspect;
        r.x = centre.x - r.width * 0.5f;
        r.y = centre.y - r.height * 0.5f;
    }
    return r;
}

void Image::PopulateMesh(UiMesh& mesh, const UiDrawContext& context) const {
    (void)context;
    Frame f;
    f.rect = DrawnRect();
    f.uvMin = {0, 0};
    f.uvMax = {1, 1};
    const Engine::Rect source = SourceRect();
    // The test also guards the divisions; without a picture the coordinates stay at 0 to 1.
    if (Sprite && Sprite->Width() > 0 && Sprite->Height() > 0) {
        const float w = static_cast<float>(Sprite->Width()), h = static_cast<float>(Sprite->Height());
        f.uvMin = {source.x / w, source.y / h};
        f.uvMax = {source.XMax() / w, source.YMax() / h};
    }
    const Engine::Color c = color_;
    if (Type == ImageType::Sliced && Sprite && source.width > 0 && source.height > 0) {
        // Border widths in local units; shrunk evenly when the rectangle is smaller than both borders.
        const float ppu = PixelsPerUnitMultiplier > 0 ? PixelsPerUnitMultiplier : 1.0f;
        float l = Border.Left / ppu, r = Border.Right / ppu, b = Border.Bottom / ppu, t = Border.Top / ppu;
        // Both borders shrink by one factor to keep their proportion: 30 and 10 in a width of 20
        // become 15 and 5, which leaves no middle column.
        if (l + r > f.rect.width && l + r > 0) {
            const float k = f.rect.width / (l + r);
            l *= k;
            r *= k;
        }
        if (b + t > f.rect.height && b + t > 0) {
            const float k = f.rect.height / (b + t);
            b *= k;
            t *= k;
        }
        const float xs[4] = {f.rect.x, f.rect.x + l, f.rect.XMax() - r, f.rect.XMax()};
        const float ys[4] = {f.rect.y, f.rect.y + b, f.rect.YMax() - t, f.rect.YMax()};
        const float du = f.uvMax.x - f.uvMin.x, dv = f.uvMax.y - f.uvMin.y;
        // The cuts in the picture use the unshrunk border, so a shrunk corner squeezes its pixels
        // instead of cropping them. The cap at 1 keeps a cut inside the source part.
        const float us[4] = {f.uvMin.x, f.uvMin.x + du * std::min(1.0f, Border.Left / source.width),
                             f.uvMax.x - du * std::min(1.0f, Border.Right / source.width), f.uvMax.x};
        const float vs[4] = {f.uvMin.y, f.uvMin.y + dv * std::min(1.0f, Border.Bottom / source.height),
                             f.uvMax.y - dv * std::min(1.0f, Border.Top / source.height), f.uvMax.y};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                if (i == 1 && j == 1 && !FillCenter)
                    continue;
                // Skips parts with no area, such as those of a zero border or a middle squeezed
                // out above.
                if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j])
                    continue;
                mesh.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]},
                             c);
            }
        return;
    }
    if (Type == ImageType::Filled) {
        const float amount = std::clamp(FillAmount, 0.0f, 1.0f);
        // Adds no triangles, so an empty fill is never hit either.
        if (amount <= 0)
            return;
        if (FillMethod == Engine::FillMethod::Radial360) {
            if (amount >= 1)
                mesh.AddQuad(f.rect.Min(), f.rect.Max(), f.uvMin, f.uvMax, c);
            else
                RadialFill(mesh, f, FillOrigin, amount, FillClockwise, c);
            return;
        }
        Vector2 lo{0, 0}, hi{1, 1};
        // The references let one piece of code serve both axes. The same fractions cut position
        // and picture, so the picture is revealed rather than squeezed: a horizontal fill of 0.25
        // from origin 1 spans 0.75 to 1 in both.
        float& from = FillMethod == Engine::FillMethod::Horizontal ? lo.x : lo.y;
        float& to = FillMethod == Engine::FillMethod::Horizontal ? hi.x : hi.y;
        if (FillOrigin == 0)
            to = amount;
        else
            from = 1 - amount;
        mesh.AddQuad(f.Point(lo), f.Point(hi), f.Uv(lo), f.Uv(hi), c);
        return;
    }
    mesh.AddQuad(f.rect.Min(), f.rect.Max(), f.uvMin, f.uvMax, c);
}

bool Image::Raycast(Vector2 screen) const {
    if (!Graphic::Raycast(screen))
        return false;
    // Other types are hit over the whole rectangle, including bands left empty by PreserveAspect
    // and a middle left out by FillCenter.
    if (Type != ImageType::Filled)
        return true;
    Vector2 local;
    // The base test has already failed if there is no rectangle, so the dereference is valid here.
    if (!RectTransform::ScreenPointToLocal(*GetRectTransform(), screen, local))
        return false;
    UiMesh mesh;
    PopulateMesh(mesh, {});
    for (size_t i = 0; i + 2 < mesh.vertices.size(); i += 3)
        if (InTriangle(local, mesh.vertices[i].position, mesh.vertices[i + 1].position,
                       mesh.vertices[i + 2].position))
            return true;
    return false;
}

std::shared_ptr<const Engine::Texture> RawImage::MainTexture() const {
    return Texture;
}

float RawImage::PreferredSize(int axis) const {
    if (!Texture)
        return 0;
    // Scaled by the UV rectangle to keep one texel per local unit: a 64 pixel wide texture with a
    // UV width of 2 prefers 128.
    return axis == 0 ? static_cast<float>(Texture->Width()) * UVRect.width
                     : static_cast<float>(Texture->Height()) * UVRect.height;
}

void RawImage::PopulateMesh(UiMesh& mesh, const UiDrawContext& context) const {
    (void)context;
    const RectTransform* rt = GetRectTransform();
    if (!rt)
        return;
    const Engine::Rect r = rt->Rect();
    mesh.AddQuad(r.Min(), r.Max(), UVRect.Min(), UVRect.Max(), color_);
}

}  // namespace Engine
