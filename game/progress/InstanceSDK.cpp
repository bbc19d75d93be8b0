/*
 * Keeps the player's progress in memory and ties together its files, its encryption and the online
 * back end. Init creates a lasting object and starts sign-in; once that is answered, the launch
 * routine derives the password and loads the progress and the car configurations side by side, and
 * when both are in, the cloud is asked. Money and purchases are changed in two stages, first
 * preparing new cipher texts, which may fail, then committing them, which may not. SaveProgress
 * writes the record and passes the resulting text on for upload. The state is static, and a
 * generation number keeps late completions from touching it after Reset.
 */
#include "game/progress/InstanceSDK.h"

#include "engine/platform/Log.h"
#include "engine/scene/Routine.h"
#include "game/Balance/B.h"
#include "game/core/C.h"
#include "game/progress/Cryptography.h"
#include "game/progress/FolderServicesClient.h"
#include "game/progress/GooglePlaySDK.h"
#include "game/progress/InstanceSDKState.h"
#include "game/progress/LocalClock.h"
#include "game/progress/ProgressMenus.h"
#include "game/progress/SaveLoadProgressToFile.h"
#include "game/progress/ServicesSettings.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace Tarvik {

using Facade::State;

namespace {

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// Completions that arrive after Reset belong to a facade that is gone.
bool IsCurrent(std::uint64_t generation) {
    return generation == State().generation;
}

// The menus' saving indicator under the facade's object, or a bare object that shows nothing.
Engine::GameObject& CreateIndicator(Engine::GameObject& parent) {
    if (Engine::GameObject* indicator = ProgressMenus::Get().CreateSavingIndicator(parent))
        return *indicator;
    Engine::GameObject& bare = Engine::GameObject::Create("SaveProccesGO");
    bare.GetTransform().SetParent(&parent.GetTransform(), false);
    return bare;
}

void ShowIndicator(bool shown) {
    // The handle is empty before Init and after Reset; then there is nothing to switch.
    if (Engine::GameObject* indicator = InstanceSDK::SaveProgressGO.Get())
        indicator->SetActive(shown);
}

// The money change both money paths commit: cache, cipher text, log, event, achievements.
void CommitMoney(std::int32_t sum, std::string cipherText, std::int32_t change) {
    // Cache and cipher text are both updated before the event, so a listener that reads either
    // sees the new total. The logged previous total is worked back from the sum: 200 after a
    // change of -300 gives 500.
    InstanceSDK::Money = sum;
    InstanceSDK::Progress.CryptoMoney = std::move(cipherText);
    Engine::Log::Info("Money is changed: prev money:{0}, changed money:{1}, current money:{2}",
                      static_cast<std::int64_t>(sum) - change, change, sum);
    InstanceSDK::OnChangeMoney.SafeInvoke(sum);
    // Only gains count towards the money achievements; a purchase arrives here as a negative
    // change and is not reported.
    if (change > 0 && InstanceSDK::CurrentSDK)
        InstanceSDK::CurrentSDK->AddMoneyStats(change);
}

// The new money total and its cipher text, or none when refused or on a cipher failure.
std::optional<std::pair<std::int32_t, std::string>> PrepareMoney(std::int32_t change) {
    // The current total comes from the cipher text, not from the cached Money, so the cache never
    // decides what can be spent.
    std::int32_t current = 0;
    if (!Cryptography::Decrypt(InstanceSDK::Progress.CryptoMoney, InstanceSDK::Pass, current))
        return std::nullopt;
    // Added in 64 bits so the range check sees the true sum: 2147483600 + 100 gives 2147483700,
    // above the limit of 2147483647, and is refused. With 500 in hand, a change of -700 gives -200
    // and is refused too.
    const std::int64_t sum = static_cast<std::int64_t>(current) + change;
    // The total is a 32-bit number; a sum past its range is refused like one below 0.
    if (sum < 0 || sum > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    std::string text;
    if (!Cryptography::TryEncrypt(static_cast<std::int32_t>(sum), InstanceSDK::Pass, text))
        return std::nullopt;
    return std::make_pair(static_cast<std::int32_t>(sum), std::move(text));
}

// The bought-item list with the key added and its cipher text; an empty text when the key is already
// there. None on a cipher failure.
std::optional<std::pair<SerializeStringList, std::string>> PrepareItem(const std::string& key) {
    // The plain list only serves to find an owned item without decrypting. A new list is built
    // from the decrypted one, so entries found only in the plain list don't get into the cipher
    // text.
    const auto& plain = InstanceSDK::Progress.PurchasedItems;
    if (plain && std::find(plain->List.begin(), plain->List.end(), key) != plain->List.end())
        return std::make_pair(*plain, std::string());
    SerializeStringList list;
    if (!Cryptography::Decrypt(InstanceSDK::Progress.CryptoPurchasedItems, InstanceSDK::Pass, list))
        return std::nullopt;
    if (std::find(list.List.begin(), list.List.end(), key) != list.List.end())
        return std::make_pair(std::move(list), std::string());
    list.List.push_back(key);
    std::string text;
    if (!Cryptography::TryEncrypt(list, InstanceSDK::Pass, text))
        return std::nullopt;
    return std::make_pair(std::move(list), std::move(text));
}

void CommitItem(std::pair<SerializeStringList, std::string> item) {
    if (item.second.empty())
        return;  // already bought: neither twin changes
    // Cipher text and plain list are replaced together: ItemIsPurchased reads the plain one, while
    // the next purchase builds on the cipher text.
    InstanceSDK::Progress.CryptoPurchasedItems = std::move(item.second);
    InstanceSDK::Progress.PurchasedItems = std::move(item.first);
}

}  // namespace

Engine::Handle<InstanceSDK> InstanceSDK::Instance;

// Uses a client that works on the folder named in the settings. Without settings nothing has been
// created yet, so Init may be called again later.
void InstanceSDK::Init() {
    const auto settings = ServicesSettings::Current();
    if (!settings) {
        Engine::Log::Error("The game services have no settings: the progress is not loaded");
        return;
    }
    Init(std::make_shared<FolderServicesClient>(settings->ServiceFolderPath(), settings));
}

void InstanceSDK::Init(std::shared_ptr<GameServicesClient> client) {
    if (Instance) {
        Engine::Log::Error("InstanceSDK::Init: the progress facade is already started");
        return;
    }
    const auto settings = ServicesSettings::Current();
    if (!settings) {
        Engine::Log::Error("The game services have no settings: the progress is not loaded");
        return;
    }
    Engine::GameObject& sdk = Engine::GameObject::Create("SDK");
    Engine::GameObject& indicator = CreateIndicator(sdk);
    indicator.SetActive(false);
    // Set before sign-in starts, so the indicator is in place, and hidden, before any save can ask
    // for it.
    SaveProgressGO = &indicator;
    sdk.DontDestroyOnLoad();
    Instance = &sdk.AddComponent<InstanceSDK>();
    // Must be owned by a shared_ptr before Authenticate runs, because the sign-in callbacks take
    // weak references from it.
    CurrentSDK = std::make_shared<GooglePlaySDK>(std::move(client), settings);
    CurrentSDK->Authenticate();
}

void InstanceSDK::Start() {
    // Only the component that Init recorded launches the loading; any other instance, or one left
    // over after Reset, stays idle.
    if (Instance.Get() != this)
        return;
    StartRoutine(LaunchRoutine());
}

Engine::Routine InstanceSDK::LaunchRoutine() {
    // Polls once per frame. The back end's sign-in timeout bounds the wait, and Reset ends it by
    // clearing CurrentSDK, in which case the routine leaves without loading.
    while (CurrentSDK && !CurrentSDK->Initialized())
        co_await Engine::Wait::NextFrame();
    const auto settings = ServicesSettings::Current();
    if (!CurrentSDK || !settings)
        co_return;
    Engine::Log::Info("SDK is Succes: {0}", TrueFalse(SDKIsAuthenticated()));
    // Must come before LoadProgress: the record's cipher texts are read with this password.
    Pass = Cryptography::StringToGUID(settings->SavePassSeed);
    LoadProgress();
}

void InstanceSDK::OnApplicationPause(bool paused) {
    Engine::Log::Info("Pause changed: {0}", TrueFalse(paused));
}

// Falls back from the back end to the settings and then to a constant, so an id is available even
// before Init.
std::string InstanceSDK::ID() {
    if (CurrentSDK)
        return CurrentSDK->ID();
    if (const auto settings = ServicesSettings::Loaded())
        return settings->LocalPlayerId;
    return std::string(C::LocalPlayerId);
}

std::string InstanceSDK::PlayerName() {
    return CurrentSDK ? CurrentSDK->PlayerName() : ID();
}

std::int32_t InstanceSDK::FriendsCount() {
    return CurrentSDK ? CurrentSDK->FriendsCount() : 0;
}

bool InstanceSDK::Initialized() {
    return CurrentSDK && CurrentSDK->Initialized();
}

bool InstanceSDK::SDKIsAuthenticated() {
    return CurrentSDK && CurrentSDK->IsAuthenticated();
}

// True from the moment SaveProgress is called until the last pending save has finished.
bool InstanceSDK::SaveIndicatorShown() {
    const Engine::GameObject* indicator = SaveProgressGO.Get();
    return indicator && indicator->ActiveSelf();
}

// Starts two loads that may finish in either order; each one reports to BothLoaded, and the later
// one moves things on. The flags and CarConfigs are cleared first so that results of an earlier
// load can't count for this one.
void InstanceSDK::LoadProgress() {
    Facade::FacadeState& state = State();
    state.progressDelivered = false;
    state.cloudAsked = false;
    CarConfigs.reset();
    // The car files are read whether or not there is a progress file: paint and tuning applied before the
    // first progress save must not be lost.
    const std::uint64_t generation = state.generation;
    // Held by the callback and published in CarConfigs only when loaded, so a set CarConfigs means
    // the configurations are ready.
    auto configs = std::make_shared<CarConfigsProgress>();
    configs->LoadConfigs([generation, configs] {
        if (!IsCurrent(generation))
            return;
        CarConfigs = configs;
        BothLoaded();
    });
    // Either file will do: with the progress file gone, a good back-up must still be found.
    if (SaveLoadProgressToFile::HasSave() || SaveLoadProgressToFile::HasBackSave()) {
        SaveLoadProgressToFile::Load(
            std::function<void(PlayerProgress)>([generation](PlayerProgress progress) {
                if (IsCurrent(generation))
                    ProgressLoaded(std::move(progress));
            }));
        return;
    }
    // With no file at all, the player starts with a new record, and the cached Money is filled
    // from that record's own cipher text.
    Progress = PlayerProgress(ID());
    std::int32_t money = 0;
    if (Cryptography::Decrypt(Progress.CryptoMoney, Pass, money))
        Money = money;
    state.progressDelivered = true;
    BothLoaded();
}

// A record that fails its validity check is replaced by a new one instead of stopping the start.
// Only a valid one goes through InitProgress.
void InstanceSDK::ProgressLoaded(PlayerProgress progress) {
    if (progress.IsValid()) {
        Progress = std::move(progress);
        InitProgress();
    } else {
        Progress = PlayerProgress(ID());
        std::int32_t money = 0;
        if (Cryptography::Decrypt(Progress.CryptoMoney, Pass, money))
            Money = money;
    }
    State().progressDelivered = true;
    BothLoaded();
}

// Called after each load ends. The first call finds the other half missing and returns; cloudAsked
// then limits the cloud request to one per LoadProgress.
void InstanceSDK::BothLoaded() {
    Facade::FacadeState& state = State();
    if (!state.progressDelivered || !CarConfigs || state.cloudAsked)
        return;
    state.cloudAsked = true;
    AskCloud();
}

// Fills the plain twins from their cipher texts. Each part is decrypted on its own, so one that
// fails keeps what the record already had and doesn't hold up the others.
void InstanceSDK::InitProgress() {
    std::int32_t money = 0;
    if (Cryptography::Decrypt(Progress.CryptoMoney, Pass, money))
        Money = money;
    SerializeStringList items;
    if (Cryptography::Decrypt(Progress.CryptoPurchasedItems, Pass, items))
        Progress.PurchasedItems = std::move(items);
    SerializeTrackStatsSavList tracks;
    if (Cryptography::Decrypt(Progress.CryptoTracksRecords, Pass, tracks))
        Progress.TracksRecordList = std::move(tracks);
    GlobalProgressStats stats;
    if (Cryptography::Decrypt(Progress.CryptoGlobalStats, Pass, stats))
        Progress.GlobalStats = std::move(stats);
    // Lists that are still missing become empty ones, so that later code finds a list even for a
    // player without purchases or records.
    if (!Progress.PurchasedItems)
        Progress.PurchasedItems.emplace();
    if (!Progress.TracksRecordList)
        Progress.TracksRecordList.emplace();
    // Statistics without the per-car distances are replaced as a whole, not just completed: a
    // record with 40 races but no DistancesForCars starts again from the empty statistics.
    if (!Progress.GlobalStats || !Progress.GlobalStats->DistancesForCars)
        Progress.GlobalStats = GlobalProgressStats::GetEmptyProgressStats();
}

void InstanceSDK::SaveProgress() {
    if (!ProgressIsLoaded()) {
        // A record that is not loaded would replace the player's files with an empty one.
        Engine::Log::Error("The progress is not loaded: nothing is saved");
        return;
    }
    Facade::FacadeState& state = State();
    // Counted because saves can overlap: two quick saves bring it to 2, the first completion to 1,
    // and only the second, at 0, hides the indicator.
    ++state.mainSavesPending;
    ShowIndicator(true);
    // Stamped before Save is called, so the stored record carries the time of this save.
    Progress.DataTime = LocalClock::NowTicks();
    const std::uint64_t generation = state.generation;
    SaveLoadProgressToFile::Save(Progress, [generation](const std::string& text) {
        if (IsCurrent(generation))
            SaveFinished(text);
    });
}

void InstanceSDK::SaveFinished(const std::string& cipherText) {
    Facade::FacadeState& state = State();
    state.mainSavesPending = std::max(0, state.mainSavesPending - 1);
    // Saves land in the order they were made; the indicator stays until the last one has.
    if (state.mainSavesPending == 0)
        ShowIndicator(false);
    // An empty text means there is nothing to upload. The cloud gets the same text that Save
    // handed back, so it isn't enciphered a second time here.
    if (!cipherText.empty() && CloudUploadAllowed() && CurrentSDK)
        CurrentSDK->SaveProgress(cipherText);
}

// Changes the record in memory only; the caller must call SaveProgress to keep it. A negative
// amount spends money, and false means that nothing changed.
bool InstanceSDK::TryAddMoney(std::int32_t money) {
    auto prepared = PrepareMoney(money);
    if (!prepared)
        return false;
    CommitMoney(prepared->first, std::move(prepared->second), money);
    return true;
}

// Also returns true when the item was already owned; the list then stays as it is, without a
// second entry.
bool InstanceSDK::TryAddPurchasedItem(const std::string& id) {
    if (!Progress.IsValid()) {
        Engine::Log::Error("Progress is not loaded: [{0}] not recorded as bought", id);
        return false;
    }
    auto prepared = PrepareItem(id);
    if (!prepared)
        return false;
    CommitItem(std::move(*prepared));
    return true;
}

bool InstanceSDK::TryAddPurchasedItem(const IUnlockable& item, const std::string& forCar) {
    // The car name is always put in front here, so pass an empty one for items that aren't unique
    // per car: ItemIsPurchased looks those up by their bare id.
    return TryAddPurchasedItem(forCar + item.ID());
}

// Looks only at the plain list, so it costs no decryption; until a valid record is loaded, every
// item counts as not bought.
bool InstanceSDK::ItemIsPurchased(const IUnlockable& item, const std::string& forCar) {
    if (!Progress.IsValid() || !Progress.PurchasedItems)
        return false;
    const std::string key = item.UniqueForCars() ? forCar + item.ID() : item.ID();
    const auto& list = Progress.PurchasedItems->List;
    return std::find(list.begin(), list.end(), key) != list.end();
}

bool InstanceSDK::TryBuyItem(const IUnlockable& item, const CarDescription* car, bool saveProgress) {
    // Price and key follow the same choice. For a per-car item "Wheel" and a car named "Red" the
    // key is "RedWheel"; without a car, or for a shared item, it is "Wheel".
    const bool perCar = car != nullptr && item.UniqueForCars();
    const std::int32_t price = item.GetPriceForCar(perCar ? car : nullptr);
    const std::string key = perCar ? car->CarName + item.ID() : item.ID();
    if (!Progress.IsValid()) {
        Engine::Log::Error("Progress is not loaded: [{0}] not bought", key);
        return false;
    }
    // Both cipher texts are made before either is stored, so a failure leaves money and items as they were.
    auto money = PrepareMoney(-price);
    if (!money)
        return false;
    auto bought = PrepareItem(key);
    if (!bought)
        return false;
    // Nothing from here on can refuse the purchase. Listeners of OnChangeMoney run inside
    // CommitMoney, before the item is in the list.
    CommitMoney(money->first, std::move(money->second), -price);
    CommitItem(std::move(*bought));
    // With false the purchase stays in memory until a later SaveProgress, which lets several
    // purchases share one save.
    if (saveProgress)
        SaveProgress();
    return true;
}

// Like the event calls below, this only informs the back end and does nothing while there is none;
// the purchase itself is recorded by TryBuyItem.
void InstanceSDK::OnBuyCar() {
    if (CurrentSDK)
        CurrentSDK->OnBuyCar();
}

void InstanceSDK::OnUpgradeCar(bool isFullUpgrade) {
    if (CurrentSDK)
        CurrentSDK->OnUpgradeCar(isFullUpgrade);
}

void InstanceSDK::OnLoseWheel() {
    if (CurrentSDK)
        CurrentSDK->WheelLose();
}

void InstanceSDK::OnLoseEngine() {
    if (CurrentSDK)
        CurrentSDK->EngineLose();
}

void InstanceSDK::OnReloadScene() {
    if (CurrentSDK)
        CurrentSDK->AddRestart();
}

void InstanceSDK::OpenAchivsWindow() {
    if (CurrentSDK)
        CurrentSDK->OpenAchivsWindow();
}

void InstanceSDK::OpenLeadersWindow() {
    if (CurrentSDK)
        CurrentSDK->OpenLeadersWindow();
}

void InstanceSDK::Reset() {
    // The number must move on and survive the clearing of the state: a load begun under generation
    // 3 finds 4 when it completes and is dropped. If it fell back to its default, an old
    // completion could match again.
    ++State().generation;
    const std::uint64_t generation = State().generation;
    State() = Facade::FacadeState{};
    State().generation = generation;
    Progress = PlayerProgress();
    Instance.Reset();
    CarConfigs.reset();
    SaveProgressGO.Reset();
    CurrentSDK.reset();
    Pass.clear();
    OnChangeMoney.Clear();
    Money = 0;
    SaveLoadProgressToFile::Reset();
}

}  // namespace Tarvik
