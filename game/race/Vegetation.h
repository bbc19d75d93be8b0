#pragma once
// Grass and woods of a track scene without an object per plant. BatchingGrass sorts the grass positions of
// each kind into square cells, uploads every cell's positions (with a size per copy) once into GPU buffers
// and draws, each frame, every kind of each cell near the camera with one indirect instanced draw. How much
// grass there is follows the effects setting (none below 2, a third at 2, half at 3, all from 4 on) and how
// far it reaches the render-distance setting (none at 0, then 1 to 2 cells, the tufts shrinking away from
// 120 m at the lowest level to 360 m at the highest); both are followed while the race runs. BatchingTrees
// draws tree kinds from lists of poses, at most 1023 copies per draw.
//
// A kind's mesh is the first mesh of the model its "Mesh" names.

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Instancing.h"
#include "engine/render/Material.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/Model.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace Tarvik {

class BatchingGrass : public Engine::Component {
    ENGINE_COMPONENT(BatchingGrass)
public:
    struct GrassData {
        std::shared_ptr<Engine::Model> Mesh;
        std::shared_ptr<Engine::Texture2D> GrassTexture;
        Engine::Color GrassColor = Engine::Color::White();
        float WindSpeed = 50;
        float WindAmount = 0.5f;
        float MinGrassSize = 1;
        float MaxGrassSize = 1;
        std::vector<Engine::Vector3> Positions;  // world positions; never changed by the game

        template <class F>
        void Fields(F& f) {
            f("Mesh", Mesh);
            f("GrassTexture", GrassTexture);
            f("GrassColor", GrassColor);
            f("WindSpeed", WindSpeed);
            f("WindAmount", WindAmount);
            f("MinGrassSize", MinGrassSize);
            f("MaxGrassSize", MaxGrassSize);
            f("Positions", Positions);
        }
    };

    // One grass kind in one cell.
    struct GrassBuffer {
        std::shared_ptr<Engine::Mesh> Mesh;
        std::shared_ptr<Engine::InstancedMaterial> Material;
        Engine::Bounds Bounds;
        float MinSize = 1;
        float MaxSize = 1;
        std::vector<Engine::Vector3> Positions;  // while the cells are built; emptied once uploaded
        std::shared_ptr<Engine::GpuBuffer> positionBuffer;
        std::array<std::uint32_t, 5> args{};
        std::shared_ptr<Engine::GpuBuffer> argsBuffer;

        void Upload(std::mt19937& random);
        void Release();
    };

    struct GrassCell {
        Engine::Bounds Bounds;
        std::map<int, GrassBuffer> Buffers;  // by index of the kind in GrassList
    };

    float CellSize = 300;  // m
    std::vector<GrassData> GrassList;
    float ViewDistanceSqr = 0;  // 0: no grass
    float FadeDistance = 140;   // m: where the tufts have shrunk away, by the render-distance setting
    int EffectsQuality = 0;
    std::vector<GrassCell> Cells;  // in creation order
    Engine::Handle<Engine::Camera> MainCamera;
    // How the grass was laid out; nothing reads them in the game.
    float BrushRadius = 10;
    float ObjectsPerUnit = 1;

    void OnChangeDistance(int value);
    void OnChangeEffectsQuality(int value);
    void UpdateBuffers();
    void ReleaseBuffers();

    // The indices of a kind's positions kept at an effects level.
    static std::vector<int> KeptIndices(int count, int effectsQuality);
    // The cell key of a position: x and z over the cell size, rounded half to even.
    static std::pair<int, int> CellKey(Engine::Vector3 position, float cellSize);

    template <class F>
    void Fields(F& f) {
        f("CellSize", CellSize);
        f("GrassList", GrassList);
        f("BrushRadius", BrushRadius);
        f("ObjectsPerUnit", ObjectsPerUnit);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool live_ = false;  // enabled and set up
    Engine::EventToken distanceHook_;
    Engine::EventToken effectsHook_;
    std::mt19937 random_{20261229u};  // the copies' sizes: never the race's generator
};

class BatchingTrees : public Engine::Component {
    ENGINE_COMPONENT(BatchingTrees)
public:
    struct TransformData {
        Engine::Vector3 Position;
        float Rotation = 0;  // degrees about the world up axis
        float localScale = 1;

        template <class F>
        void Fields(F& f) {
            f("Position", Position);
            f("Rotation", Rotation);
            f("localScale", localScale);
        }
    };

    struct TreeData {
        std::shared_ptr<Engine::Model> Mesh;
        std::vector<std::shared_ptr<Engine::Material>> Materials;  // one per part of the mesh
        std::vector<Engine::Color> MaterialColors;                 // likewise, "_BaseColor" of each part
        std::vector<TransformData> Transforms;
        std::vector<std::vector<Engine::Matrix4x4>> Matrices;  // in batches of 1023, built once

        void UpdateMatrices();

        template <class F>
        void Fields(F& f) {
            f("Mesh", Mesh);
            f("Materials", Materials);
            f("MaterialColors", MaterialColors);
            f("Transforms", Transforms);
        }
    };

    static constexpr int BatchSize = 1023;

    std::vector<TreeData> ObjectsList;
    // How the trees were laid out; nothing reads them in the game.
    float MinTreeScale = 1;
    float MaxTreeScale = 3;
    float BrushRadius = 10;
    int ObjectsCount = 1;

    // The batches of `count` poses: floor(count / 1023) + 1 of them, the last holding the rest (none when
    // the count is a multiple of 1023).
    static std::vector<int> BatchSizes(int count);

    template <class F>
    void Fields(F& f) {
        f("ObjectsList", ObjectsList);
        f("MinTreeScale", MinTreeScale);
        f("MaxTreeScale", MaxTreeScale);
        f("BrushRadius", BrushRadius);
        f("ObjectsCount", ObjectsCount);
    }

protected:
    void Awake() override;
    void Update() override;
};

void RegisterVegetationTypes();

}  // namespace Tarvik
