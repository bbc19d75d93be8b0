/*
 * Looks up display records by tag with a linear search in list order, so an earlier duplicate
 * hides later ones, and returns copies that callers may keep.
 */
#include "game/Balance/VisualSettings.h"

#include "engine/platform/Log.h"

namespace Tarvik::GameBalance {

BodyIconInfo VisualSettings::GetBodyPartInfo(BodyTag tag) const {
    for (const auto& info : BodyPartsInfo) {
        if (info.PartTag == tag) {
            return info;
        }
    }
    Engine::Log::Error("PartInfo for tag [{0}] not found", ToString(tag));
    // The tag in this record is the zero value, not the one asked for, so do not read it back as
    // the request.
    return {};
}

TechInfo VisualSettings::GetTechPartInfo(TechTag tag) const {
    for (const auto& info : TechPartsInfo) {
        if (info.PartTag == tag) {
            return info;
        }
    }
    Engine::Log::Error("TechPartInfo for tag [{0}] not found", ToString(tag));
    return {};
}

DecalInfo VisualSettings::GetDecalInfo(Tarvik::DecalTag tag) const {
    for (const auto& info : DecalsInfo) {
        if (info.DecalTag == tag) {
            return info;
        }
    }
    Engine::Log::Error("DecalIconInfo for tag [{0}] not found", ToString(tag));
    return {};
}

}  // namespace Tarvik::GameBalance
