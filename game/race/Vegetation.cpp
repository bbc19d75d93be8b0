/*
 * Draws grass and trees as instanced copies, with the placement work done ahead of the frame. For
 * grass, the settings hooks change the view distance or the effects level, UpdateBuffers turns the
 * kept positions into cells with GPU buffers, and Update only picks the cells near the camera.
 * Both settings must allow grass, or nothing is built or drawn. Trees have no such settings or
 * distance test: their matrices are built once, and all of them are submitted each frame.
 */
#include "game/race/Vegetation.h"

#include "engine/math/Quaternion.h"
#include "engine/platform/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "game/settings/GraphicsSettings.h"

#include <cmath>

namespace Tarvik {
namespace {

using Graphics = SettingsProfile::Graphics;

std::shared_ptr<Engine::Mesh> FirstMesh(const std::shared_ptr<Engine::Model>& model) {
    if (!model || model->Meshes().empty())
        return nullptr;
    return model->Meshes().front();
}

int RoundHalfToEven(float v) {
    return static_cast<int>(std::nearbyint(v));  // the default rounding mode rounds halves to even
}

}  // namespace

// ---- BatchingGrass

std::vector<int> BatchingGrass::KeptIndices(int count, int effectsQuality) {
    // For 10 positions, level 2 keeps 0, 3 and 6, level 3 keeps 0, 2, 4, 6 and 8, and level 4
    // keeps all ten. Very small counts can lose everything: two positions at level 2 give an end
    // of 0.
    std::vector<int> kept;
    if (effectsQuality < 2)
        return kept;
    // Every third below count - 2, every second below count - 1, or all.
    const int step = effectsQuality == 2 ? 3 : effectsQuality == 3 ? 2 : 1;
    const int end = effectsQuality == 2 ? count - 2 : effectsQuality == 3 ? count - 1 : count;
    for (int i = 0; i < end; i += step)
        kept.push_back(i);
    return kept;
}

// Cells are centred on multiples of the cell size. With 300 m, x = 140 falls in cell 0 and x = 160
// in cell 1; on the borders 150 goes to 0 and 450 to 2, as halves go to the even number.
std::pair<int, int> BatchingGrass::CellKey(Engine::Vector3 p, float cellSize) {
    return {RoundHalfToEven(p.x / cellSize), RoundHalfToEven(p.z / cellSize)};
}

void BatchingGrass::OnChangeDistance(int value) {
    static constexpr std::array<float, 5> cells{0, 1, 1.3f, 1.6f, 2};
    if (value < 0 || value > 4)
        return;
    const float before = ViewDistanceSqr;
    const float d = cells[static_cast<size_t>(value)] * CellSize;
    ViewDistanceSqr = d * d;
    // How far the tufts reach before they shrink away follows the setting too, each level visibly further.
    static constexpr std::array<float, 5> fades{0, 120, 180, 260, 360};
    FadeDistance = fades[static_cast<size_t>(value)];
    // Existing materials get the new fade distance directly, so a changed distance needs no
    // rebuild. Going to 0 keeps the cells too; Update just stops drawing them.
    for (GrassCell& cell : Cells) {
        for (auto& [kind, buffer] : cell.Buffers) {
            if (buffer.Material)
                buffer.Material->SetFloat("_FadeDistance", FadeDistance);
        }
    }
    // Nothing was built while the distance was 0: the grass appears as soon as it has a distance again.
    if (live_ && before == 0 && ViewDistanceSqr > 0 && Cells.empty())
        UpdateBuffers();
}

// The level decides which positions are uploaded, so a change needs a full rebuild.
void BatchingGrass::OnChangeEffectsQuality(int value) {
    EffectsQuality = value;
    UpdateBuffers();
}

void BatchingGrass::OnEnable() {
    if (auto* distance = Graphics::RenderDistance()) {
        distanceHook_ = distance->OnChangeAction().Add(*this, [this](int v) { OnChangeDistance(v); });
        OnChangeDistance(distance->Value());
    }
    if (auto* effects = Graphics::Effects()) {
        effectsHook_ = effects->OnChangeAction().Add(*this, [this](int v) { OnChangeEffectsQuality(v); });
        EffectsQuality = effects->Value();
    }
    // Built once here, after both settings have been read. live_ is still false until the next
    // line, which keeps OnChangeDistance above from building with an effects level not yet read.
    UpdateBuffers();
    live_ = true;
}

void BatchingGrass::OnDisable() {
    live_ = false;
    if (auto* distance = Graphics::RenderDistance(); distance && distanceHook_)
        distance->OnChangeAction().Remove(distanceHook_);
    if (auto* effects = Graphics::Effects(); effects && effectsHook_)
        effects->OnChangeAction().Remove(effectsHook_);
    // Cleared tokens keep a second disable from removing a hook again. The cells stay in the list
    // without GPU buffers until OnEnable rebuilds them.
    distanceHook_ = {};
    effectsHook_ = {};
    ReleaseBuffers();
}

void BatchingGrass::ReleaseBuffers() {
    for (GrassCell& cell : Cells) {
        for (auto& [kind, buffer] : cell.Buffers)
            buffer.Release();
    }
}

void BatchingGrass::UpdateBuffers() {
    // Old buffers go before the settings are checked, so switching the grass off also frees its
    // GPU memory.
    ReleaseBuffers();
    Cells.clear();
    if (EffectsQuality < 2 || ViewDistanceSqr == 0)
        return;
    Engine::InstancedShader shader{};
    if (!Engine::InstancedMaterial::FindShader("Hidden/Sh_InderectGrass", shader)) {
        Engine::Log::Error("The grass shader is missing");
        return;
    }
    // Maps a cell key to an index in Cells; a pointer would dangle when the vector grows.
    std::map<std::pair<int, int>, size_t> cellOfKey;
    for (size_t k = 0; k < GrassList.size(); ++k) {
        const GrassData& kind = GrassList[k];
        for (const int i : KeptIndices(static_cast<int>(kind.Positions.size()), EffectsQuality)) {
            const Engine::Vector3 p = kind.Positions[static_cast<size_t>(i)];
            const auto key = CellKey(p, CellSize);
            auto [at, fresh] = cellOfKey.try_emplace(key, Cells.size());
            if (fresh) {
                GrassCell cell;
                // Key (1, -2) with 300 m cells has its centre at x = 300, z = -600. The height is
                // that of the first position to fall in the cell, and it counts in Update's
                // distance test.
                cell.Bounds = {{CellSize * static_cast<float>(key.first), p.y,
                                CellSize * static_cast<float>(key.second)},
                               Engine::Vector3::One() * (CellSize * 0.5f)};
                Cells.push_back(std::move(cell));
            }
            GrassCell& cell = Cells[at->second];
            auto [slot, made] = cell.Buffers.try_emplace(static_cast<int>(k));
            GrassBuffer& buffer = slot->second;
            if (made) {
                buffer.Mesh = FirstMesh(kind.Mesh);
                // Each kind in each cell needs a material of its own, because Upload binds the
                // position buffer to it; with a shared one, the last upload would replace the
                // positions of the other cells.
                buffer.Material = std::make_shared<Engine::InstancedMaterial>(shader);
                buffer.Material->SetRenderQueue(2900);
                buffer.Material->SetTexture("_MainTex", kind.GrassTexture);
                buffer.Material->SetColor("_Color", kind.GrassColor);
                buffer.Material->SetFloat("_WindSpeed", kind.WindSpeed);
                buffer.Material->SetFloat("_WindAmount", kind.WindAmount);
                buffer.Material->SetFloat("_FadeDistance", FadeDistance);
                buffer.MinSize = kind.MinGrassSize;
                buffer.MaxSize = kind.MaxGrassSize;
                buffer.Bounds = cell.Bounds;
            }
            buffer.Positions.push_back(p);
        }
    }
    // Uploads wait until all kinds are sorted in, since Upload fixes the copy count and empties
    // the positions.
    for (GrassCell& cell : Cells) {
        for (auto& [kind, buffer] : cell.Buffers)
            buffer.Upload(random_);
    }
}

void BatchingGrass::GrassBuffer::Upload(std::mt19937& random) {
    const int n = static_cast<int>(Positions.size());
    Release();
    argsBuffer = std::make_shared<Engine::GpuBuffer>(1, Engine::GpuBuffer::IndirectArgumentsSize,
                                                     Engine::GpuBuffer::Use::IndirectArguments);
    // 16 bytes a copy: four floats, x, y, z and the size.
    positionBuffer = std::make_shared<Engine::GpuBuffer>(n, 16);
    std::vector<float> values;
    values.reserve(static_cast<size_t>(n) * 4);
    // The distribution needs its lower bound first, so a kind with its sizes swapped still works.
    // The generator is not reseeded, so a rebuild gives the tufts new sizes.
    std::uniform_real_distribution<float> size(std::min(MinSize, MaxSize), std::max(MinSize, MaxSize));
    for (const Engine::Vector3& p : Positions)
        values.insert(values.end(), {p.x, p.y, p.z, size(random)});
    positionBuffer->SetData(values);
    Positions.clear();
    Positions.shrink_to_fit();
    Material->SetBuffer("positionBuffer", positionBuffer);
    if (Mesh && Mesh->SubMeshCount() > 0) {
        // The first part's indices come first in the mesh and use its vertices from the first on.
        args = {static_cast<std::uint32_t>(Mesh->Triangles(0).size()), static_cast<std::uint32_t>(n), 0, 0,
                0};
    } else {
        // With no mesh the index and copy counts are both zero, so the indirect draw has nothing
        // to draw.
        args = {};
    }
    argsBuffer->SetData(args);
}

void BatchingGrass::GrassBuffer::Release() {
    if (positionBuffer)
        positionBuffer->Release();
    if (argsBuffer)
        argsBuffer->Release();
    positionBuffer.reset();
    argsBuffer.reset();
}

void BatchingGrass::Update() {
    if (ViewDistanceSqr == 0 || EffectsQuality < 2)
        return;
    // Looked up again each frame until a main camera exists.
    if (!MainCamera) {
        MainCamera = Engine::Camera::Main();
        if (!MainCamera)
            return;
    }
    Engine::Vector3 eye = MainCamera->GetTransform().Position();
    eye.y = 0;  // the camera's height does not count; the cell centre's does
    for (const GrassCell& cell : Cells) {
        // A cell is drawn whole or not at all, by its centre. At a distance of 300 m, a centre 290
        // m away on the ground and 100 m high gives 84100 + 10000 = 94100, over 90000, so it is
        // skipped.
        if ((cell.Bounds.center - eye).SqrMagnitude() >= ViewDistanceSqr)
            continue;
        for (const auto& [kind, buffer] : cell.Buffers) {
            Engine::Instanced::DrawMeshIndirect(buffer.Mesh, 0, buffer.Material, cell.Bounds,
                                                buffer.argsBuffer, 0, Engine::ShadowCastingMode::Off, false,
                                                0);
        }
    }
}

// ---- BatchingTrees

std::vector<int> BatchingTrees::BatchSizes(int count) {
    // 2500 poses give 1023, 1023 and 454; exactly 1023 give 1023 and 0; zero or a negative count
    // gives a single 0. The list is never empty.
    std::vector<int> sizes(static_cast<size_t>(std::max(count, 0) / BatchSize), BatchSize);
    sizes.push_back(std::max(count, 0) % BatchSize);
    return sizes;
}

// `next` runs on across the batches, so each pose is used once and in order. Even without poses
// one empty batch is stored, so Update does not take the kind for unbuilt and rebuild it every
// frame.
void BatchingTrees::TreeData::UpdateMatrices() {
    Matrices.clear();
    size_t next = 0;
    for (const int size : BatchSizes(static_cast<int>(Transforms.size()))) {
        std::vector<Engine::Matrix4x4> batch;
        batch.reserve(static_cast<size_t>(size));
        for (int i = 0; i < size; ++i, ++next) {
            const TransformData& t = Transforms[next];
            batch.push_back(Engine::Matrix4x4::TRS(
                t.Position, Engine::Quaternion::AngleAxis(t.Rotation, Engine::Vector3::Up()),
                Engine::Vector3::One() * t.localScale));
        }
        Matrices.push_back(std::move(batch));
    }
}

void BatchingTrees::Awake() {
    for (TreeData& kind : ObjectsList)
        kind.UpdateMatrices();
}

void BatchingTrees::Update() {
    // A running null back end draws nothing: queueing thousands of copies a frame for it is wasted.
    if (Engine::Graphics::IsInitialized() && Engine::Graphics::Backend() == Engine::GraphicsBackend::Null)
        return;
    static const int baseColor = Engine::Shader::PropertyToID("_BaseColor");
    Engine::MaterialPropertyBlock block;
    for (TreeData& kind : ObjectsList) {
        // Catches kinds added after Awake. Poses changed later do not show until UpdateMatrices is
        // called again.
        if (kind.Matrices.empty())
            kind.UpdateMatrices();
        const std::shared_ptr<Engine::Mesh> mesh = FirstMesh(kind.Mesh);
        if (!mesh)
            continue;
        for (int s = 0; s < mesh->SubMeshCount(); ++s) {
            const auto part = static_cast<size_t>(s);
            // The block is shared by all draws, so the colour is set for every part, white where
            // none is given; otherwise a part would keep the colour of the one before it.
            block.SetColor(baseColor, part < kind.MaterialColors.size() ? kind.MaterialColors[part]
                                                                        : Engine::Color::White());
            const std::shared_ptr<Engine::Material> material =
                part < kind.Materials.size() ? kind.Materials[part] : nullptr;
            for (const auto& batch : kind.Matrices) {
                Engine::Instanced::DrawMesh(mesh, s, material, batch, static_cast<int>(batch.size()), &block,
                                            Engine::ShadowCastingMode::Off, false);
            }
        }
    }
}

void RegisterVegetationTypes() {
    Engine::ComponentTypes::Register<BatchingGrass>();
    Engine::ComponentTypes::Register<BatchingTrees>();
}

}  // namespace Tarvik
