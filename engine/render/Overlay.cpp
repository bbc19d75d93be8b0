/*
 * Gathers the overlay's triangle batches in one process-wide list, which Submit fills, Sorted
 * orders for drawing and Clear empties.
 */
#include "engine/render/Overlay.h"

#include <algorithm>

namespace Engine {
namespace {

std::vector<OverlayBatch>& List() {
    static std::vector<OverlayBatch> list;
    return list;
}

}  // namespace

Event<>& Overlay::BuildHook() {
    static Event<> hook;
    return hook;
}

void Overlay::Submit(OverlayBatch batch) {
    if (!batch.vertices.empty())
        List().push_back(std::move(batch));
}

// The pointers refer into the shared list, so they hold until the next Submit or Clear. Stable
// sorting keeps submission order among equals.
std::vector<const OverlayBatch*> Overlay::Sorted() {
    std::vector<const OverlayBatch*> sorted;
    sorted.reserve(List().size());
    for (const OverlayBatch& b : List())
        sorted.push_back(&b);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const OverlayBatch* a, const OverlayBatch* b) { return a->order < b->order; });
    return sorted;
}

const std::vector<OverlayBatch>& Overlay::Batches() {
    return List();
}

void Overlay::Clear() {
    List().clear();
}

}  // namespace Engine
