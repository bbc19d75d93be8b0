// The comparison of the local progress with the cloud copy, and the adoption of that copy.

#include "engine/platform/Log.h"
#include "game/Balance/B.h"
#include "game/localization/LC.h"
#include "game/progress/Cryptography.h"
#include "game/progress/InstanceSDK.h"
#include "game/progress/InstanceSDKState.h"
#include "game/progress/ProgressCheck.h"
#include "game/progress/ProgressMenus.h"

#include <exception>

namespace Tarvik {

namespace Facade {

// The state is created on first use, and every source file that calls this gets the same object.
// Callbacks compare their captured generation with the one here to tell whether they still belong
// to the current facade.
FacadeState& State() {
    static FacadeState state;
    return state;
}

}  // namespace Facade

using Facade::CloudCopy;
using Facade::State;

void InstanceSDK::AskCloud() {
    if (!CurrentSDK)
        return;
    const std::uint64_t generation = State().generation;
    // Uploads stay blocked from here until an answer arrives. The state is set before the request,
    // so an answer delivered inside the call is not overwritten.
    State().cloud = CloudCopy::Unknown;
    CurrentSDK->LoadProgress(
        [generation](const std::string& cryptoFile) {
            if (generation == State().generation)
                OnLoadProgressFromCloud(cryptoFile);
        },
        [generation] {
            if (generation == State().generation)
                State().cloud = CloudCopy::Settled;  // nothing in the cloud to lose
        });
}

bool InstanceSDK::CloudUploadAllowed() {
    return State().cloud == CloudCopy::Settled;
}

void InstanceSDK::OnLoadProgressFromCloud(const std::string& cryptoFile) {
    try {
        PlayerProgress cloud;
        if (!Cryptography::Decrypt(cryptoFile, Pass, cloud)) {
            State().cloud = CloudCopy::Unreadable;
            Engine::Log::Warning("The cloud copy cannot be deciphered: it is kept, and not saved over");
            return;
        }
        CompareProgressFileFromCloud(cloud);
        Engine::Log::Info("Progress from cloud has been loaded!");
    } catch (const std::exception& error) {
        Engine::Log::Exception(error);
    }
}

void InstanceSDK::CompareProgressFileFromCloud(const PlayerProgress& cloudProgress) {
    // The cloud copy passes the checks of a local file before it may replace one.
    std::string why;
    std::optional<CheckedProgress> checked;
    // Ownership is tested before anything is deciphered. A foreign or damaged copy ends as
    // Unreadable, which keeps uploads blocked.
    if (cloudProgress.PlayerID != ID()) {
        why = "it belongs to another player [" + cloudProgress.PlayerID + "]";
    } else {
        checked = ProgressCheck::CheckParts(cloudProgress, Pass, why);
    }
    if (!checked) {
        State().cloud = CloudCopy::Unreadable;
        Engine::Log::Warning("The cloud copy is not offered: {0}; it is kept, and not saved over", why);
        return;
    }
    const char* textId = nullptr;
    const float localDistance = Progress.GlobalStats ? Progress.GlobalStats->AllDistance : 0.0f;
    // The save date decides first and the driven distance only second. A cloud copy saved earlier
    // but with 120000 driven against 90000 here is still offered, as "clouddist". With equal dates
    // and distances nothing is asked. GlobalStats can be read without a test because CheckParts
    // fills it in every record it returns.
    if (checked->Record.DataTime > Progress.DataTime) {
        textId = "clouddate";
    } else if (checked->Record.GlobalStats->AllDistance > localDistance) {
        textId = "clouddist";
    }
    if (textId == nullptr) {
        State().cloud = CloudCopy::Settled;
        return;
    }
    // OfferOpen is set before the question is shown, so that an immediate answer can still move
    // the state on to Settled. The callbacks hold their own copy of the record because the checked
    // one ends with this function.
    State().cloud = CloudCopy::OfferOpen;
    const std::uint64_t generation = State().generation;
    PlayerProgress offered = checked->Record;
    ProgressMenus::Get().ShowYesNo(
        LC::T("cloudsave"), LC::T(textId),
        [generation, offered] {
            if (generation == State().generation)
                AdoptCloud(offered);
        },
        [generation] {
            // "No" keeps the local progress; the next save replaces the cloud copy.
            if (generation == State().generation)
                State().cloud = CloudCopy::Settled;
        },
        true);
}

// The order matters: InitProgress refreshes Money from the new cipher texts before listeners
// receive it, and the state is Settled before SaveProgress, since any other state forbids the
// upload.
void InstanceSDK::AdoptCloud(const PlayerProgress& cloudProgress) {
    Progress = cloudProgress;
    InitProgress();
    State().cloud = CloudCopy::Settled;
    OnChangeMoney.SafeInvoke(Money);
    // Points and locks of the groups were counted from the old records.
    for (const auto& group : B::GameSettings().AvailableTracks)
        group.ResetChache();
    SaveProgress();
    // The car configurations are loaded separately from the progress and may still be absent.
    if (CarConfigs)
        ProgressMenus::Get().SelectCar(CarConfigs->GetSelectedConfig());
}

}  // namespace Tarvik
