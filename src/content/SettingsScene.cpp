// The settings panel of the level scene, on a canvas of its own over every other panel but the transition:
//
//   SettingsButton  a round gear button on the HUD's top row, inside the safe area, that opens the panel.
//   SettingsCanvas  a dimmer over the whole screen and a card, centred in the safe area and scaled down to
//                   fit it: the title and a close button; the music and effects volumes (each a track to
//                   press or drag, with - and + buttons); switches for vibration, hints, the colour-blind
//                   shapes, chain by tapping and reduced motion, each with a line that says what it does;
//                   "RESET PROGRESS" (behind a confirmation); the version and the credits.
//
// Every row is at least 132 units tall (44 pt on a 3x phone) and is a button over its whole width.
#include "content/SettingsScene.h"

#include <algorithm>

#include "board/BoardCover.h"
#include "content/UiNodes.h"
#include "content/UiTable.h"
#include "hud/FitInParent.h"
#include "hud/SafeAreaFit.h"
#include "hud/SettingsPanel.h"
#include "hud/SwitchLook.h"
#include "hud/VolumeSlider.h"
#include "level/GameManager.h"
#include "level/GameSettings.h"
#include "level/PlayerAids.h"
#include "level/UIManager.h"
#include "store/SettingsStore.h"
#include "ui/Ui.h"

namespace cc {

namespace {

using namespace palette;

const Color kOn = Color32{255, 176, 46}.ToColor();
const Color kOff = Color32{150, 160, 190}.ToColor();
const Color kDetail = Color32{96, 104, 136}.ToColor();
const Color kTrack = Color32{222, 228, 242}.ToColor();

constexpr float kCardWidth = 960;
constexpr float kRowHeight = 132;
constexpr float kSliderHeight = 200;
constexpr float kInset = 48;

SettingsStore& Store() { return SettingsStore::Current(); }

// The panel's rows, top down. A switch row is a whole-row button with its title and the line under it on the
// left and a pill on the right that reads ON or OFF; a volume row has its title and number over -, the track
// and +. Vibration keeps the HUD switches' two-button form (built in code, between the volumes and these).
struct VolumeRow {
  const char* name;
  const char* title;
  int (*get)();
  void (*set)(SettingsStore&, int);
};
const VolumeRow kVolumes[] = {
    {"MusicVolume", "Music", GameSettings::MusicVolume, GameSettings::SetMusicVolume},
    {"EffectsVolume", "Sound effects", GameSettings::EffectsVolume, GameSettings::SetEffectsVolume},
};
struct SwitchRow {
  const char* name;
  const char* title;
  const char* detail;
  bool (*isOn)();
  void (*toggle)(SettingsStore&);
};
const SwitchRow kSwitches[] = {
    {"HintsButton", "Hints", "Shows a chain to try after a pause", PlayerAids::HintsOn,
     PlayerAids::ToggleHints},
    {"MarksButton", "Colour-blind shapes", "A shape on every car tells its colour", PlayerAids::MarksOn,
     PlayerAids::ToggleMarks},
    {"TapToChainButton", "Chain by tapping", "Tap car by car; tap the last one to send",
     GameSettings::TapToChain, GameSettings::ToggleTapToChain},
    {"ReducedMotionButton", "Reduced motion", "No shaking; calmer effects", GameSettings::ReducedMotion,
     GameSettings::ToggleReducedMotion},
    {"PauseUnfocusedButton", "Pause when not in focus", "Another window in front holds the game",
     GameSettings::PauseWhenUnfocused, GameSettings::TogglePauseWhenUnfocused},
};

// The parts of every switch row (the title and the line under it leave the switch's 240 units free).
const UiRow kSwitchParts[] = {
    UiRow::Img("Hit", UiStretch(), "", Color{1, 1, 1, 0}).Touch(),
    UiRow::Label("Title", {{0, 0.5f}, {1, 1}, {0, 0.5f}, {0, -4}, {-240, 0}}, "", 46, kInk,
                 TextAnchor::LowerLeft),
    UiRow::Label("Detail", {{0, 0}, {1, 0.5f}, {0, 0.5f}, {0, -6}, {-240, 0}}, "", 30, kDetail,
                 TextAnchor::UpperLeft),
    UiRow::Img("Switch", UiAt({1, 0.5f}, {0, 0}, {200, 96}, {1, 0.5f}), "rounded", kOn, 48).Edge(kWhite, 6),
    UiRow::Label("Switch/State", UiStretch(), "", 44, kWhite, TextAnchor::MiddleCenter, 4),
};

// The parts of a volume row. The track's hit area is the row's full height and spans the knob's travel; the
// bar drawn in it is thinner and reaches under the knob at both ends. The - and + buttons are round, their
// signs drawn as bars.
constexpr float kKnob = 84;
const UiRow kVolumeParts[] = {
    UiRow::Label("Title", {{0, 1}, {1, 1}, {0, 1}, {0, 0}, {0, 60}}, "", 46, kInk, TextAnchor::MiddleLeft),
    UiRow::Label("Value", {{0, 1}, {1, 1}, {1, 1}, {0, 0}, {0, 60}}, "", 46, kInk, TextAnchor::MiddleRight),
    UiRow::Img("Down", UiAt({0, 0}, {0, 0}, {kRowHeight, kRowHeight}, {0, 0}), "circle", kAccent)
        .Touch()
        .Edge(kAccentDark, 6),
    UiRow::Img("Down/Bar", UiAt({0.5f, 0.5f}, {}, {56, 14}), "rounded", kWhite, 7),
    UiRow::Img("Up", UiAt({1, 0}, {0, 0}, {kRowHeight, kRowHeight}, {1, 0}), "circle", kAccent)
        .Touch()
        .Edge(kAccentDark, 6),
    UiRow::Img("Up/Bar", UiAt({0.5f, 0.5f}, {}, {56, 14}), "rounded", kWhite, 7),
    UiRow::Img("Up/Upright", UiAt({0.5f, 0.5f}, {}, {14, 56}), "rounded", kWhite, 7),
    UiRow::Img("Track",
               {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-2 * (kRowHeight + 24 + kKnob * 0.5f), kRowHeight}}, "",
               Color{1, 1, 1, 0})
        .Touch(),
    UiRow::Img("Track/Bar", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {}, {kKnob * 0.5f, 36}}, "rounded", kTrack,
               18),
    UiRow::Img("Track/Bar/Fill", UiStretch(), "rounded", kOn, 18),
    UiRow::Img("Track/Knob", UiAt({0, 0.5f}, {}, {kKnob, kKnob}), "circle", kWhite).Edge(kAccentDark, 8),
};

// The head of the card (the title and the close button), and the end of the rows: the reset button and
// the version with the credits.
const UiRow kHeader[] = {
    UiRow::Label("Title", UiStretch(), "SETTINGS", 68, kInk, TextAnchor::MiddleLeft),
    UiRow::Img("CloseButton", UiAt({1, 0.5f}, {0, 0}, {kRowHeight, kRowHeight}, {1, 0.5f}), "circle", kWhite)
        .Touch()
        .Edge(kPanelEdge, 6),
    UiRow::Img("CloseButton/Icon", UiAt({0.5f, 0.5f}, {}, {64, 64}), "cross", kInk),
};
const UiRow kResetRow[] = {
    UiRow::Img("ResetButton", UiAt({0.5f, 0.5f}, {}, {560, kRowHeight}), "rounded", kRed, kRowHeight * 0.5f)
        .Touch()
        .Edge(Color32{180, 50, 60}.ToColor(), 6),
    UiRow::Label("ResetButton/Label", UiStretch(), "RESET PROGRESS", 46, kWhite, TextAnchor::MiddleCenter, 4),
};
const UiRow kAbout[] = {
    UiRow::Label("Version", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 44}},
                 std::string("Carchain ") + CARCHAIN_VERSION, 32, kDetail),
    UiRow::Label("Credits", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -26}, {0, -44}},
                 "Font: DejaVu Sans Bold (Bitstream Vera licence)\n"
                 "Libraries: GLFW, OpenAL Soft, SQLite, zlib,\n"
                 "nlohmann/json and stb",
                 28, kDetail)
        .Wrap(),
};

// The reset's question, in the middle of the room the rows leave.
constexpr float kConfirmHeight = 700;
const UiRow kConfirm[] = {
    UiRow::Label("Question", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {0, 90}}, "Reset your progress?", 60,
                 kInk),
    UiRow::Label("What", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -150}, {0, 200}},
                 "Coins, level, rank and the tutorial start again\nfrom the beginning. Settings stay.", 36,
                 kDetail)
        .Wrap(),
    UiRow::Img("ResetYes", UiAt({0.5f, 1}, {0, -420}, {640, kRowHeight}), "rounded", kRed, kRowHeight * 0.5f)
        .Touch()
        .Edge(Color32{180, 50, 60}.ToColor(), 6),
    UiRow::Label("ResetYes/Label", UiStretch(), "YES, RESET", 46, kWhite, TextAnchor::MiddleCenter, 4),
    UiRow::Img("ResetNo", UiAt({0.5f, 1}, {0, -580}, {640, kRowHeight}), "rounded", kGreen, kRowHeight * 0.5f)
        .Touch()
        .Edge(kGreenDark, 6),
    UiRow::Label("ResetNo/Label", UiStretch(), "NO, KEEP IT", 46, kWhite, TextAnchor::MiddleCenter, 4),
};

struct PanelBuilder : UiNodes {
  explicit PanelBuilder(World& w) : UiNodes(w) {}
  GameObject* card = nullptr;
  float y = 0;  // the top of the next row, down from the card's top

  GameObject* Row(const std::string& name, float height) {
    GameObject* row = Node(name, card, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -y}, {-2 * kInset, height}});
    y += height + 8;
    return row;
  }

  // A switch row; `advance` false leaves the next row in the same place (the vibration's two forms).
  GameObject* Switch(const std::string& name, const std::string& title, const std::string& detail,
                     std::function<bool()> isOn, std::function<void()> toggle, bool advance = true) {
    const float saved = y;
    GameObject* row = Row(name, kRowHeight);
    if (!advance) y = saved;
    UiTable t = BuildRows(*this, row, kSwitchParts);
    t.text("Title")->text = title;
    t.text("Detail")->text = detail;
    auto* b = row->AddComponent<Button>();
    b->targetGraphic = t.img("Hit");
    b->AddListener(std::move(toggle));
    auto* look = row->AddComponent<SwitchLook>();
    look->isOn = std::move(isOn);
    look->face = t.img("Switch");
    look->label = t.text("Switch/State");
    look->onText = "ON";
    look->offText = "OFF";
    look->onColor = kOn;
    look->offColor = kOff;
    return row;
  }

  void Volume(const VolumeRow& v) {
    GameObject* row = Row(v.name, kSliderHeight);
    UiTable t = BuildRows(*this, row, kVolumeParts);
    t.text("Title")->text = v.title;
    // The buttons and the track are named after their row ("MusicVolumeDown"); the table keeps their paths.
    for (const char* part : {"Down", "Up", "Track"}) t[part]->SetName(v.name + std::string(part));
    t["Track"]->AddComponent<Button>()->pressedScale = 1;  // a control to press; the slider reads the finger
    auto* slider = row->AddComponent<VolumeSlider>();
    slider->track = t.img("Track");
    slider->fill = t.rect("Track/Bar/Fill");
    slider->knob = t.rect("Track/Knob");
    slider->valueText = t.text("Value");
    slider->step = GameSettings::kVolumeStep;
    slider->get = v.get;
    slider->set = [set = v.set](int value) { set(Store(), value); };
    auto get = slider->get;
    auto set = slider->set;
    t["Down"]->AddComponent<Button>()->AddListener([get, set] { set(get() - GameSettings::kVolumeStep); });
    t["Up"]->AddComponent<Button>()->AddListener([get, set] { set(get() + GameSettings::kVolumeStep); });
  }
};

void BuildConfirm(UiNodes& ui, GameObject* card, float top, SettingsPanel* panel) {
  GameObject* box =
      ui.Node("ResetConfirm", card, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {-2 * kInset, kConfirmHeight}});
  UiTable t = BuildRows(ui, box, kConfirm);
  t["ResetYes"]->AddComponent<Button>()->AddListener([panel] { panel->AnswerReset(true); });
  t["ResetNo"]->AddComponent<Button>()->AddListener([panel] { panel->AnswerReset(false); });
  box->SetActive(false);
  panel->confirm = box;
}

// The canvas's dimmer and the card, centred in the safe area and scaled down to fit it (its height is set
// once its rows are in); a press between rows is the panel's, not the dimmer's.
const UiRow kSettingsPanel[] = {
    UiRow::Node("SettingsPanel", UiStretch()).Hidden(),
    UiRow::Img("SettingsPanel/Dimmer", UiStretch(), "", Color32{16, 20, 44, 200}.ToColor()).Touch(),
    UiRow::Node("SettingsPanel/SafeArea", UiStretch()),
    UiRow::Img("SettingsPanel/SafeArea/Card", UiAt({0.5f, 0.5f}, {}, {kCardWidth, 100}), "rounded", kPanel,
               56)
        .Touch()
        .Edge(kPanelEdge, 8),
};

SettingsPanel* AddSettingsPanel(GameObject* root, UIManager* uim) {
  auto* settings = root->AddComponent<SettingsPanel>();
  settings->sync = [uim] {
    GameSettings::Apply(Store());
    uim->UpdateSettingButton();
  };
  settings->resetProgress = [] {
    GameSettings::ResetProgress(Store());
    if (GameManager::instance) GameManager::instance->Restart();
  };
  return settings;
}

// The rows of the card under its header, in the order of the tables.
void BuildPanelRows(PanelBuilder& ui, SettingsPanel* settings, UIManager* uim) {
  for (const VolumeRow& v : kVolumes) ui.Volume(v);
  // Vibration's two buttons stand in one place: index 0 is shown while off, 1 while on.
  for (int state = 0; state < 2; ++state) {
    GameObject* row = ui.Switch(
        state ? "VibrationOnButton" : "VibrationOffButton", "Vibration", "A buzz as cars join, leave and win",
        [state] { return state != 0; },
        [] {
          if (GameManager::instance) GameManager::instance->ToggleVibration();
        },
        state == 1);
    uim->vibrationButtons.push_back(row);
  }
  for (const SwitchRow& r : kSwitches)
    ui.Switch(r.name, r.title, r.detail, r.isOn, [r] { r.toggle(Store()); });
  ui.y += 12;
  UiTable reset = BuildRows(ui, ui.Row("Reset", kRowHeight), kResetRow);
  reset["ResetButton"]->AddComponent<Button>()->AddListener([settings] { settings->AskReset(); });
  ui.y += 8;
  BuildRows(ui, ui.Row("About", 170), kAbout);
}

}  // namespace

void BuildSettingsButton(UiNodes& ui, GameObject* topRow, float x, float side) {
  Image* img =
      ui.Img("SettingsButton", topRow, UiAt({0, 0.5f}, {x, 0}, {side, side}, {0, 0.5f}), "circle", kWhite);
  img->raycastTarget = true;
  img->outlineColor = kPanelEdge;
  img->outlineWidth = 6;
  ui.Img("Icon", img->gameObject(), UiAt({0.5f, 0.5f}, {}, {side * 0.62f, side * 0.62f}), "gear", kInk);
  img->gameObject()->AddComponent<Button>()->AddListener([] {
    if (SettingsPanel::instance) SettingsPanel::instance->Open();
  });
}

void BuildSettingsPanel(World& world, LevelSceneContext& ctx) {
  PanelBuilder ui{world};
  Canvas* canvas = ui.MakeCanvas("SettingsCanvas", 25);
  SettingsPanel* settings = AddSettingsPanel(canvas->gameObject(), ctx.uiManager);
  UiTable t = BuildRows(ui, canvas->gameObject(), kSettingsPanel);
  t["SettingsPanel"]->AddComponent<BoardCover>();
  t["SettingsPanel/SafeArea"]->AddComponent<SafeAreaFit>()->canvas = canvas;
  GameObject* card = t["SettingsPanel/SafeArea/Card"];
  auto* fit = card->AddComponent<FitInParent>();
  fit->margin = 24;

  ui.card = card;
  ui.y = 40;
  UiTable head = BuildRows(ui, ui.Row("Header", kRowHeight), kHeader);
  head["CloseButton"]->AddComponent<Button>()->AddListener([settings] { settings->Close(); });
  const float rowsTop = ui.y;
  GameObject* rows = ui.Node("Rows", card, UiStretch());
  ui.card = rows;
  BuildPanelRows(ui, settings, ctx.uiManager);
  const float height = ui.y + 32;
  card->GetComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {},
                                           {kCardWidth, height});
  fit->size = {kCardWidth, height};
  // The question stands in the middle of the room the rows leave.
  BuildConfirm(ui, card, rowsTop + std::max(0.0f, (height - rowsTop - kConfirmHeight) * 0.5f), settings);
  settings->panel = t["SettingsPanel"];
  settings->rows = rows;
}

}  // namespace cc
