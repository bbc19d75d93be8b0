/*
 * Connects the fuzzer to the game's readers: a table of targets, each with a function that feeds
 * one input to a reader and throws Fault when the answer contradicts itself. Setup has to succeed
 * before a target is run or asked for seeds, since it starts the game on a scratch folder and
 * fills the shared Place with the paths, pass and player id that the targets use. Readers that
 * work on files get the input written into that scratch folder first. Targets that touch
 * process-wide state, such as the input system or the preferences, reset it before and after, so
 * that one input does not colour the next.
 */
#include "tools/fuzz/Targets.h"

#include "engine/assets/Assets.h"
#include "engine/assets/SceneFiles.h"
#include "engine/input/ControlPath.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionSet.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/platform/Log.h"
#include "engine/render/Model.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Text.h"
#include "game/Balance/CarConfig.h"
#include "game/core/ConvertExtentions.h"
#include "game/input/DrivingInput.h"
#include "game/input/SteeringWheelDevice.h"
#include "game/input/SteeringWheelState.h"
#include "game/localization/TextTable.h"
#include "game/progress/Cryptography.h"
#include "game/progress/InstanceSDK.h"
#include "game/progress/ProgressCheck.h"
#include "game/progress/SaveLoadProgressToFile.h"
#include "game/progress/ServicesSettings.h"
#include "game/race/replay/Replay.h"
#include "game/startup/Startup.h"
#include "tools/trackgen/CentreLine.h"

#include <cmath>
#include <fstream>
#include <memory>
#include <span>

namespace Fuzz {

namespace {

namespace fs = std::filesystem;

// Filled once by Setup and only read afterwards. The pass and the player id are known only when
// the game has started.
struct Place {
    fs::path scratch;      // the fuzzer's own folder
    fs::path contentRoot;  // the content the game reads: the real one, with a folder for the input beside it
    std::string pass;
    std::string playerId;
};

// Built at the first call, so the table of targets can be listed before Setup has run.
Place& Here() {
    static Place place;
    return place;
}

// Truncates, so no tail of a longer earlier input remains. The stream closes on return, and a
// reader called next finds the whole file.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The input as a file of the content folder, at "Fuzz/<name>".
std::string PutContent(const std::string& name, const std::string& bytes) {
    // "Fuzz" is a real folder in the scratch area while its neighbours are links to the real
    // content, so the input never lands among the game's own files. The name is the same for each
    // input of a kind, and the newest replaces the last.
    WriteFile(Here().contentRoot / "Fuzz" / name, bytes);
    return "Fuzz/" + name;
}

// For answers that cannot be right, not for input that is refused: a refusal with a reason is a
// good result. The Fault ends the run and has the input saved.
void Check(bool condition, const std::string& what) {
    if (!condition)
        throw Fault(what);
}

// --- the progress file and its back-up (both are read by the same reader) ---

void ReadProgressBytes(const std::string& bytes) {
    // Bytes that do not convert are refused here already, which is a proper answer, so the read
    // ends without a fault.
    const auto text = Engine::Text::Utf16LeToUtf8(bytes);
    if (!text)
        return;
    std::string why;
    const auto progress = Tarvik::ProgressCheck::Read(*text, Here().pass, Here().playerId, why);
    if (progress) {
        // The record names its own player. Whatever the mutation did to it, an accepted one has to
        // carry the id that was passed to the reader.
        Check(progress->Record.PlayerID == Here().playerId, "a record of another player was accepted");
    } else {
        Check(!why.empty(), "a refused record has no reason");
    }
}

// Prepares a seed for "progress-record": a saved file becomes the plain record, so that mutations
// change its fields instead of breaking the cipher. Bytes that do not convert or decipher stay as
// they are, which lets a seed that is already plain be given too.
std::string DecipherSave(const std::string& bytes) {
    const auto text = Engine::Text::Utf16LeToUtf8(bytes);
    if (!text)
        return bytes;
    try {
        return Tarvik::Cryptography::Decrypt(*text, Here().pass);
    } catch (const std::exception&) {
        return bytes;
    }
}

// Prepares a seed for the UTF-16LE readers. Mutating the UTF-8 text keeps an inserted or deleted
// byte from shifting each code unit after it; the target encodes the text again before reading.
std::string SaveTextOf(const std::string& bytes) {
    const auto text = Engine::Text::Utf16LeToUtf8(bytes);
    return text ? *text : bytes;
}

// --- key bindings ---

void RunBindings(const std::string& data) {
    // The input system is shared by the whole process. Starting from a reset one keeps devices and
    // queued events of the previous input out of this read.
    Engine::InputSystem::Reset();
    SteeringWheelDevice::RegisterLayouts();
    auto& keyboard = *Engine::InputSystem::AddDevice<Engine::Keyboard>(Engine::Keyboard::LayoutName);
    Engine::InputSystem::AddDevice(Engine::Gamepad::LayoutName);
    Engine::InputSystem::AddDevice(Engine::Mouse::LayoutName);
    auto set = Engine::InputActionSet::FromJson(Tarvik::P1Input::Document(), "P1Input");
    Check(set != nullptr, "the driving action set does not read");
    const std::vector<Engine::InputAction*> actions = set->Actions();
    std::vector<Engine::InputDevice*> devices = Engine::InputSystem::Devices();
    std::size_t line = 0;
    std::size_t start = 0;
    // The <= lets an empty input try one empty path, and a final newline adds one: "a\n" gives "a"
    // and then "". The limit of 64 lines keeps a large input from taking the time of many small
    // ones.
    while (start <= data.size() && line < 64) {
        std::size_t end = data.find('\n', start);
        if (end == std::string::npos)
            end = data.size();
        const std::string path = data.substr(start, end - start);
        (void)Engine::ControlPath::Resolve(path, devices);
        (void)Engine::ControlPath::DisplayText(path);
        Engine::InputAction& action = *actions[line % actions.size()];
        if (action.BindingCount() > 0) {
            const int binding = static_cast<int>(line / actions.size()) % action.BindingCount();
            action.ApplyBindingOverride(binding, path);
            (void)action.BindingDisplayString(binding);
        }
        ++line;
        start = end + 1;
    }
    // Enabled only when the overrides are in place, so the actions come into force with the
    // mutated paths.
    for (Engine::InputAction* action : actions)
        action->Enable();
    // The value is only queued here; Update delivers it. A key press makes the actions evaluate
    // their bindings against real input before they are read.
    Engine::InputSystem::QueueValue(*keyboard.KeyControl(Engine::Key::W), 1.0f);
    Engine::InputSystem::Update();
    for (Engine::InputAction* action : actions) {
        (void)action->ReadValue();
        (void)action->Controls();
    }
    Engine::InputSystem::Reset();
}

// --- wheel reports ---

void RunWheel(const std::string& data) {
    Engine::InputSystem::Reset();
    SteeringWheelDevice::RegisterLayouts();
    // A wheel described as the platform would describe it, so the matching of descriptions to
    // layouts is run too.
    Engine::InputDeviceDescription fanatec;
    fanatec.interfaceName = "HID";
    fanatec.manufacturer = "Fanatec";
    fanatec.product = "Wheel Base";
    fanatec.serial = "1";
    // The first byte sets how long the platform's description is (the wheel is refused below a length).
    fanatec.capabilities = std::string(data.empty() ? 600 : static_cast<unsigned char>(data[0]) * 4, 'c');
    // The described wheel may be refused, so a second one is added by its layout name. Reports
    // then still have a device to go to when the description is too short.
    std::vector<Engine::InputDevice*> wheels;
    if (auto* d = Engine::InputSystem::AddDevice(fanatec))
        wheels.push_back(d);
    if (auto* d = Engine::InputSystem::AddDevice(SteeringWheelDevice::LayoutName))
        wheels.push_back(d);
    // Then reports: a length byte and that many bytes, each sent to every wheel.
    std::size_t at = data.empty() ? 0 : 1;
    // Each pass uses up at least the length byte, so the loop ends. A length beyond the input is
    // cut to what is left: 10 with 3 bytes remaining sends 3. A length of 0 sends an empty report.
    while (at < data.size()) {
        const std::size_t length = static_cast<unsigned char>(data[at++]);
        const std::size_t n = std::min(length, data.size() - at);
        // A view into `data`, not a copy. `data` outlives the Update below, so the bytes are there
        // whenever the queue reads them.
        const std::span<const std::byte> report(reinterpret_cast<const std::byte*>(data.data() + at), n);
        at += n;
        for (Engine::InputDevice* wheel : wheels)
            Engine::InputSystem::QueueState(*wheel, report);
        Engine::InputSystem::Update();
        // Checked after each report, not once at the end, so a bad value is caught even when a
        // later report would overwrite it.
        for (Engine::InputDevice* wheel : wheels) {
            for (const auto& control : wheel->AllControls()) {
                const Engine::InputValue value = control->ReadValue();
                Check(std::isfinite(value.AsFloat()), "a wheel control reads a value that is not a number");
            }
        }
    }
    Engine::InputSystem::Reset();
}

// A wheel report of each kind at rest, then with everything pressed.
std::vector<std::string> WheelSeeds() {
    std::vector<std::string> seeds;
    for (const auto& format : {SteeringWheelState::Layout, FanatecState::Layout}) {
        const WheelReport rest(format);
        // The description byte: 150 * 4 gives a description of 600 characters, the same length
        // RunWheel uses for an empty input.
        std::string seed(1, static_cast<char>(150));
        for (int i = 0; i < 2; ++i) {
            // The length goes into a single byte, so this form holds reports of up to 255 bytes.
            seed += static_cast<char>(rest.Bytes().size());
            // The first round copies the resting report; the second inverts each bit of it.
            for (std::byte b : rest.Bytes())
                seed += static_cast<char>(i == 0 ? b : ~b);
        }
        seeds.push_back(seed);
    }
    return seeds;
}

// --- replays ---

void RunReplay(const std::string& data) {
    try {
        // The bytes are viewed in place, without a copy, and `data` stays alive for the whole
        // conversion.
        const auto replay = ConvertExtentions::ConvertBytesArrayToObject<Tarvik::Replay>(
            std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
        const std::size_t n = replay.TimesOfRecords.size();
        Check(n >= 2 && replay.CarPositions.size() == n && replay.CarRotations.size() == n &&
                  replay.FXs.size() == n,
              "a replay with lists of different lengths was accepted");
    } catch (const std::runtime_error&) {
        // refused with its reason, as the player expects of a damaged file
    }
}

// A four-wheeled car's run of a few samples with a hit, as the recorder saves it.
std::vector<std::string> ReplaySeeds() {
    Tarvik::Replay replay(4);
    // Each sample adds one entry to each list, because RunReplay expects times, positions,
    // rotations and effects of equal length. The five samples lie at 0, 0.2, 0.4, 0.6 and 0.8, and
    // the wheel trail is on in samples 1 and 3, so both values of the flag are in the seed.
    for (int i = 0; i < 5; ++i) {
        const float f = static_cast<float>(i);
        replay.TimesOfRecords.push_back(0.2f * f);
        replay.CarPositions.emplace_back(f, 0.5f, 2 * f);
        replay.CarRotations.emplace_back(0.0f, 0.0f, 0.0f, 1.0f);
        for (auto& wheel : replay.WheelsPositions)
            wheel.Postions.emplace_back(0.8f, 0.3f, 1.3f - f);
        replay.FrontAxleRPM.push_back(100 * f);
        replay.RearAxleRPM.push_back(110 * f);
        replay.SteeringAngle.push_back(-3 * f);
        Tarvik::FXData fx;
        fx.EngineRPM = 2000 + 100 * f;
        fx.RLWheelTrail = i % 2 == 1;
        replay.FXs.push_back(fx);
    }
    Tarvik::DamageRecordData hit;
    hit.Tick = 24;
    hit.DamagePoint = {0.5f, 0.2f, 1.9f};
    hit.DamageForce = {0, 0, -1};
    hit.SurfaceNormal = {0, 1, 0};
    replay.DamageRecords.push_back(hit);
    // Written by the converter that RunReplay reads with, so the unchanged seed gets past the
    // outer form and mutations reach the fields inside.
    const auto bytes = ConvertExtentions::ConvertToByteArray(replay);
    return {std::string(bytes.begin(), bytes.end())};
}

// --- preferences ---

void RunPreferences(const std::string& data) {
    const fs::path folder = Here().scratch / "preferences";
    std::error_code ec;
    // Clears the folder first, so a damaged file left aside by an earlier input cannot be found by
    // this one.
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    const fs::path file = folder / "preferences.json";
    WriteFile(file, data);
    // The store is one for the process: without the reset, values of the previous input could
    // answer the reads below.
    Engine::Preferences::Reset();
    Engine::Preferences::Open(file);
    // Each key is read as all three types, so a value stored as one type is also asked for as the
    // others. "Quality", "Music" and "Player1Binds0" are in the seed as an integer, a float and a
    // string.
    for (const char* key : {"P1_Key_0", "P1_Key_1", "Quality", "Music", "Language", "Player1Binds0"}) {
        (void)Engine::Preferences::GetInt(key, 3);
        (void)Engine::Preferences::GetFloat(key, 0.5f);
        (void)Engine::Preferences::GetString(key, "x");
    }
    // Nothing may be lost: the store writes what it read, or leaves a damaged file aside.
    Engine::Preferences::SetInt("FuzzTouched", 1);
    Engine::Preferences::Save();
    Engine::Preferences::Reset();
    fs::remove_all(folder, ec);
}

// Has the store itself write a file and returns its bytes. It needs the scratch folder from Setup,
// and works in a folder apart from the one RunPreferences clears.
std::vector<std::string> PreferenceSeeds() {
    const fs::path folder = Here().scratch / "preferences-seed";
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path file = folder / "preferences.json";
    Engine::Preferences::Reset();
    Engine::Preferences::Open(file);
    Engine::Preferences::SetInt("Quality", 2);
    Engine::Preferences::SetFloat("Music", 0.75f);
    Engine::Preferences::SetString("Player1Binds0", "<Keyboard>/w");
    Engine::Preferences::SetString("Player1Binds1", "<Gamepad>/rightTrigger");
    // Letters outside ASCII and quotes bring multi-byte characters and escapes into the seed.
    Engine::Preferences::SetString("Name", "Ünïcödé \"quoted\"");
    Engine::Preferences::Save();
    // Lets go of the file before it is read back and its folder removed, and leaves no seed values
    // in the store for the first run.
    Engine::Preferences::Reset();
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove_all(folder, ec);
    return {bytes};
}

// --- models ---

void RunModel(const std::string& data) {
    // A GLB file begins with the four bytes "glTF"; other input is taken for the JSON form. The
    // extension thus agrees with the content, and a mutation within those four bytes moves the
    // input to the other form.
    const bool binary = data.size() >= 4 && data.compare(0, 4, "glTF") == 0;
    const std::string address = PutContent(binary ? "Input.glb" : "Input.gltf", data);
    std::string error;
    const auto model = Engine::Model::Load(Here().contentRoot / address, error);
    Check(model != nullptr || !error.empty(), "a model that did not load has no reason");
}

// --- content documents ---

void RunAsset(const std::string& data) {
    const std::string address = PutContent("Input.asset", data);
    std::string error;
    {
        // The inner block drops this function's hold on the asset before its address is released
        // below.
        const auto asset = Engine::Assets::LoadAsset(address, "", error);
        Check(asset != nullptr || !error.empty(), "an asset that did not load has no reason");
    }
    // Each input has the address "Fuzz/Input.asset". Releasing it keeps what was loaded for this
    // input from standing in for the next one.
    Engine::Assets::ReleaseAddress(address);
}

void RunScene(const std::string& data) {
    const std::string address = PutContent("Input.scene", data);
    std::string error;
    // The builder is only tested, never called, so this target covers the reading of a scene and
    // builds no objects.
    const Engine::SceneBuilder builder = Engine::SceneFiles::Read(address, error);
    Check(builder || !error.empty(), "a scene that did not read has no reason");
}

void RunPrefab(const std::string& data) {
    const std::string address = PutContent("Input.object", data);
    std::string error;
    // Each input gets a scene of its own, so whatever is built from it goes when the function
    // returns and does not pile up over the run.
    Engine::Scene scene("Fuzz");
    (void)Engine::SceneFiles::BuildObject(address, scene, nullptr, error);
    Engine::Assets::ReleaseAddress(address);
}

}  // namespace

// The order matters: the folders and links must exist before the game starts on them, and the
// services settings are asked for only after the start. On false, `error` holds the reason and the
// pass and player id are not yet set.
bool Setup(const fs::path& contentRoot, const fs::path& scratch, std::string& error) {
    Place& here = Here();
    here.scratch = scratch;
    std::error_code ec;
    fs::create_directories(scratch / "data", ec);
    // The content the game reads: every entry of the real folder linked, and a folder for the input.
    here.contentRoot = scratch / "content";
    fs::create_directories(here.contentRoot / "Fuzz", ec);
    // Only the top level is linked; a linked folder brings everything below it. The target is made
    // absolute because a relative link would be resolved from the scratch folder. An entry that
    // cannot be linked is passed over, and a folder that cannot be opened links nothing.
    for (const auto& entry : fs::directory_iterator(contentRoot, ec)) {
        std::error_code linkError;
        fs::create_symlink(fs::absolute(entry.path()), here.contentRoot / entry.path().filename(), linkError);
    }
    // Saves go to the scratch folder and not to the player's own data, and no sound is played.
    Tarvik::Startup::Options options;
    options.dataFolder = scratch / "data";
    options.contentFolder = here.contentRoot;
    options.audio = Engine::AudioOutput::Silent;
    if (!Tarvik::Startup::Run(options, error))
        return false;
    const auto settings = Tarvik::ServicesSettings::Loaded();
    if (!settings) {
        error = "the services settings did not load";
        return false;
    }
    // The game and the targets share this pass, so a record that a target enciphers here can be
    // deciphered by the game's reader.
    here.pass = Tarvik::Cryptography::StringToGUID(settings->SavePassSeed);
    Tarvik::InstanceSDK::Pass = here.pass;
    here.playerId = Tarvik::InstanceSDK::ID();
    return true;
}

// Each entry gives name, description, suffixes of content files used as seeds, maker of seeds,
// preparation of seeds, and the read itself; {} means none. Preparation applies to seeds that come
// from files, while made seeds must already be in the form that the read takes. The read functions
// look at Here() only when called, so building the table needs no Setup.
const std::vector<Target>& Targets() {
    static const std::vector<Target> targets = {
        {"progress",
         "the progress file and its back-up: UTF-16LE Base64 of the enciphered record",
         {},
         {},
         SaveTextOf,
         [](const std::string& text) {
             // Read twice: encoded as UTF-16LE, so the text gets through the conversion to the
             // cipher, and then as raw bytes, which tests the conversion itself.
             ReadProgressBytes(Engine::Text::Utf8ToUtf16Le(text));
             ReadProgressBytes(text);
         }},
        {"progress-record",
         "the deciphered record of a progress file, enciphered again and read",
         {},
         {},
         DecipherSave,
         [](const std::string& plain) {
             // Enciphering the mutated record again takes it through the cipher intact, so the
             // reader meets the damage in the record. Text that the cipher refuses never becomes a
             // file and counts as no fault.
             std::string cipher;
             try {
                 cipher = Tarvik::Cryptography::Encrypt(plain, Here().pass);
             } catch (const Tarvik::CryptographyError&) {
                 return;
             }
             ReadProgressBytes(Engine::Text::Utf8ToUtf16Le(cipher));
         }},
        {"car",
         "a car configuration file: UTF-16LE JSON",
         {},
         {},
         SaveTextOf,
         [](const std::string& text) {
             // First as a proper UTF-16LE file, then as raw bytes. Each accepted configuration is
             // repaired as well, so the repair has to cope with any values the reader lets
             // through.
             for (const std::string& bytes : {Engine::Text::Utf8ToUtf16Le(text), text}) {
                 std::string why;
                 auto config = Tarvik::SaveLoadProgressToFile::ReadConfig(bytes, why);
                 if (config)
                     config->RepairLoaded();
                 else
                     Check(!why.empty(), "a refused car file has no reason");
             }
         }},
        {"preferences",
         "the preferences store (settings and key bindings)",
         {},
         PreferenceSeeds,
         {},
         RunPreferences},
        {"bindings",
         "key binding paths, one a line, put in force on the driving actions",
         {},
         {},
         {},
         RunBindings},
        {"texttable",
         "the text table",
         {"Resources/Localization.tsv"},
         {},
         {},
         [](const std::string& text) { (void)Tarvik::Localization::ReadTextTable(text); }},
        {"asset", "content JSON assets", {".asset"}, {}, {}, RunAsset},
        {"scene", "scene files", {".scene"}, {}, {}, RunScene},
        {"prefab", "object template files", {".object"}, {}, {}, RunPrefab},
        {"gltf", "glTF and GLB models", {".glb", ".gltf"}, {}, {}, RunModel},
        {"centreline",
         "track centre lines",
         {".csv"},
         {},
         {},
         [](const std::string& text) {
             std::string error;
             const auto line = TrackGen::ParseCentreLine(text, "Input.csv", error);
             if (!line) {
                 Check(!error.empty(), "a refused centre line has no reason");
                 return;
             }
             // The mutator writes numbers such as "nan" and "1e309" over those in the text. An
             // accepted line must hold none that is not finite, in position, widths or height.
             for (const auto& p : line->points)
                 Check(std::isfinite(p.x) && std::isfinite(p.z) && std::isfinite(p.widthLeft) &&
                           std::isfinite(p.widthRight) && std::isfinite(p.height),
                       "a centre line with a number out of range was accepted");
         }},
        {"replay",
         "replay files: the binary object-graph form of a recorded run",
         {},
         ReplaySeeds,
         {},
         RunReplay},
        {"wheel",
         "steering wheel reports: a description length byte, then length-prefixed reports",
         {},
         WheelSeeds,
         {},
         RunWheel},
    };
    // Built once and kept until the process ends, so the pointers that FindTarget gives out stay
    // valid.
    return targets;
}

// The name must match exactly, case included. An unknown or empty name gives nullptr, which the
// caller has to test for.
const Target* FindTarget(const std::string& name) {
    for (const Target& t : Targets()) {
        if (t.name == name)
            return &t;
    }
    return nullptr;
}

}  // namespace Fuzz
