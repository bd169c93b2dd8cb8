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
#include <algorithm>

#include "board/BoardCover.h"
#include "content/LevelScene.h"
#include "content/SettingsBuild.h"
#include "content/UiNodes.h"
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
constexpr float kConfirmHeight = 700;

SettingsStore& Store() { return SettingsStore::Current(); }

struct PanelBuilder : UiNodes {
  explicit PanelBuilder(World& w) : UiNodes(w) {}
  GameObject* card = nullptr;
  float y = 0;  // the top of the next row, down from the card's top

  GameObject* Row(const std::string& name, float height) {
    GameObject* row = Node(name, card, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -y}, {-2 * kInset, height}});
    y += height + 8;
    return row;
  }

  // A title and the line under it, on the left of a row.
  void Words(GameObject* row, const std::string& title, const std::string& detail, float right) {
    Label("Title", row, {{0, 0.5f}, {1, 1}, {0, 0.5f}, {0, -4}, {-right, 0}}, title, 46, kInk,
          TextAnchor::LowerLeft);
    if (!detail.empty())
      Label("Detail", row, {{0, 0}, {1, 0.5f}, {0, 0.5f}, {0, -6}, {-right, 0}}, detail, 30, kDetail,
            TextAnchor::UpperLeft);
  }

  // A whole-row button with a switch on its right that reads ON or OFF.
  GameObject* Switch(const std::string& name, const std::string& title, const std::string& detail,
                     std::function<bool()> isOn, std::function<void()> toggle, bool advance = true) {
    const float saved = y;
    GameObject* row = Row(name, kRowHeight);
    if (!advance) y = saved;
    Image* hit = Img("Hit", row, UiStretch(), "", Color{1, 1, 1, 0});
    hit->raycastTarget = true;
    auto* b = row->AddComponent<Button>();
    b->targetGraphic = hit;
    b->AddListener(std::move(toggle));
    Words(row, title, detail, 240);
    Image* pill = Img("Switch", row, UiAt({1, 0.5f}, {0, 0}, {200, 96}, {1, 0.5f}), "rounded", kOn, 48);
    pill->outlineColor = kWhite;
    pill->outlineWidth = 6;
    Text* word = Label("State", pill->gameObject(), UiStretch(), "", 44, kWhite, TextAnchor::MiddleCenter, 4);
    auto* look = row->AddComponent<SwitchLook>();
    look->isOn = std::move(isOn);
    look->face = pill;
    look->label = word;
    look->onText = "ON";
    look->offText = "OFF";
    look->onColor = kOn;
    look->offColor = kOff;
    return row;
  }

  // A round button with a minus or a plus drawn as bars.
  Button* StepButton(const std::string& name, GameObject* parent, const UiPlace& p, bool plus) {
    Image* img = Img(name, parent, p, "circle", kAccent);
    img->raycastTarget = true;
    img->outlineColor = kAccentDark;
    img->outlineWidth = 6;
    Img("Bar", img->gameObject(), UiAt({0.5f, 0.5f}, {}, {56, 14}), "rounded", kWhite, 7);
    if (plus) Img("Upright", img->gameObject(), UiAt({0.5f, 0.5f}, {}, {14, 56}), "rounded", kWhite, 7);
    return img->gameObject()->AddComponent<Button>();
  }

  // A volume: its title and number, then - , the track and +.
  void Volume(const std::string& name, const std::string& title, std::function<int()> get,
              std::function<void(int)> set) {
    GameObject* row = Row(name, kSliderHeight);
    Label("Title", row, {{0, 1}, {1, 1}, {0, 1}, {0, 0}, {0, 60}}, title, 46, kInk, TextAnchor::MiddleLeft);
    Text* value =
        Label("Value", row, {{0, 1}, {1, 1}, {1, 1}, {0, 0}, {0, 60}}, "", 46, kInk, TextAnchor::MiddleRight);
    Button* down =
        StepButton(name + "Down", row, UiAt({0, 0}, {0, 0}, {kRowHeight, kRowHeight}, {0, 0}), false);
    Button* up = StepButton(name + "Up", row, UiAt({1, 0}, {0, 0}, {kRowHeight, kRowHeight}, {1, 0}), true);
    // The track's hit area is the row's full height and spans the knob's travel; the bar drawn in it is
    // thinner and reaches under the knob at both ends.
    constexpr float kKnob = 84;
    Image* track =
        Img(name + "Track", row,
            {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-2 * (kRowHeight + 24 + kKnob * 0.5f), kRowHeight}}, "",
            Color{1, 1, 1, 0});
    track->raycastTarget = true;
    GameObject* t = track->gameObject();
    t->AddComponent<Button>()->pressedScale = 1;  // a control to press; the slider reads the finger
    Image* bar =
        Img("Bar", t, {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {}, {kKnob * 0.5f, 36}}, "rounded", kTrack, 18);
    Image* fill = Img("Fill", bar->gameObject(), UiStretch(), "rounded", kOn, 18);
    Image* knob = Img("Knob", t, UiAt({0, 0.5f}, {}, {kKnob, kKnob}), "circle", kWhite);
    knob->outlineColor = kAccentDark;
    knob->outlineWidth = 8;
    auto* slider = row->AddComponent<VolumeSlider>();
    slider->track = track;
    slider->fill = fill->gameObject()->GetComponent<RectTransform>();
    slider->knob = knob->gameObject()->GetComponent<RectTransform>();
    slider->valueText = value;
    slider->step = GameSettings::kVolumeStep;
    slider->get = get;
    slider->set = set;
    down->AddListener([get, set] { set(get() - GameSettings::kVolumeStep); });
    up->AddListener([get, set] { set(get() + GameSettings::kVolumeStep); });
  }
};

Button* PillButton(UiNodes& ui, const std::string& name, GameObject* parent, const UiPlace& p,
                   const std::string& text, Color face, Color edge) {
  Image* img = ui.Img(name, parent, p, "rounded", face, p.size.y * 0.5f);
  img->raycastTarget = true;
  img->outlineColor = edge;
  img->outlineWidth = 6;
  ui.Label("Label", img->gameObject(), UiStretch(), text, 46, kWhite, TextAnchor::MiddleCenter, 4);
  return img->gameObject()->AddComponent<Button>();
}

void BuildConfirm(UiNodes& ui, GameObject* card, float top, SettingsPanel* panel) {
  GameObject* box =
      ui.Node("ResetConfirm", card, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {-2 * kInset, kConfirmHeight}});
  ui.Label("Question", box, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {0, 90}}, "Reset your progress?", 60, kInk);
  Text* what = ui.Label("What", box, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -150}, {0, 200}},
                        "Coins, level, rank and the tutorial start again\nfrom the beginning. Settings stay.",
                        36, kDetail);
  what->wrap = true;
  Button* yes = PillButton(ui, "ResetYes", box, UiAt({0.5f, 1}, {0, -420}, {640, kRowHeight}), "YES, RESET",
                           kRed, Color32{180, 50, 60}.ToColor());
  Button* no = PillButton(ui, "ResetNo", box, UiAt({0.5f, 1}, {0, -580}, {640, kRowHeight}), "NO, KEEP IT",
                          kGreen, kGreenDark);
  yes->AddListener([panel] { panel->AnswerReset(true); });
  no->AddListener([panel] { panel->AnswerReset(false); });
  box->SetActive(false);
  panel->confirm = box;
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
  UIManager* uim = ctx.uiManager;
  Canvas* canvas = ui.MakeCanvas("SettingsCanvas", 25);
  GameObject* root = canvas->gameObject();
  auto* settings = root->AddComponent<SettingsPanel>();
  settings->sync = [uim] {
    GameSettings::Apply(Store());
    uim->UpdateSettingButton();
  };
  settings->resetProgress = [] {
    GameSettings::ResetProgress(Store());
    if (GameManager::instance) GameManager::instance->Restart();
  };

  GameObject* panel = ui.Node("SettingsPanel", root, UiStretch());
  panel->AddComponent<BoardCover>();
  Image* dimmer = ui.Img("Dimmer", panel, UiStretch(), "", Color32{16, 20, 44, 200}.ToColor());
  dimmer->raycastTarget = true;
  GameObject* safe = ui.Node("SafeArea", panel, UiStretch());
  safe->AddComponent<SafeAreaFit>()->canvas = canvas;

  Image* cardImg = ui.Img("Card", safe, UiAt({0.5f, 0.5f}, {}, {kCardWidth, 100}), "rounded", kPanel, 56);
  cardImg->raycastTarget = true;  // a press between rows is the panel's, not the dimmer's
  cardImg->outlineColor = kPanelEdge;
  cardImg->outlineWidth = 8;
  GameObject* card = cardImg->gameObject();
  auto* fit = card->AddComponent<FitInParent>();
  fit->margin = 24;

  ui.card = card;
  ui.y = 40;
  GameObject* head = ui.Row("Header", kRowHeight);
  ui.Label("Title", head, UiStretch(), "SETTINGS", 68, kInk, TextAnchor::MiddleLeft);
  Image* closeImg = ui.Img("CloseButton", head, UiAt({1, 0.5f}, {0, 0}, {kRowHeight, kRowHeight}, {1, 0.5f}),
                           "circle", kWhite);
  closeImg->raycastTarget = true;
  closeImg->outlineColor = kPanelEdge;
  closeImg->outlineWidth = 6;
  ui.Img("Icon", closeImg->gameObject(), UiAt({0.5f, 0.5f}, {}, {64, 64}), "cross", kInk);
  closeImg->gameObject()->AddComponent<Button>()->AddListener([settings] { settings->Close(); });

  const float rowsTop = ui.y;
  GameObject* rows = ui.Node("Rows", card, UiStretch());
  ui.card = rows;
  ui.Volume("MusicVolume", "Music", GameSettings::MusicVolume,
            [](int v) { GameSettings::SetMusicVolume(Store(), v); });
  ui.Volume("EffectsVolume", "Sound effects", GameSettings::EffectsVolume,
            [](int v) { GameSettings::SetEffectsVolume(Store(), v); });
  // Vibration keeps the HUD switches' two-button form (index 0 shown while off, 1 while on).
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
  ui.Switch("HintsButton", "Hints", "Shows a chain to try after a pause", PlayerAids::HintsOn,
            [] { PlayerAids::ToggleHints(Store()); });
  ui.Switch("MarksButton", "Colour-blind shapes", "A shape on every car tells its colour",
            PlayerAids::MarksOn, [] { PlayerAids::ToggleMarks(Store()); });
  ui.Switch("TapToChainButton", "Chain by tapping", "Tap car by car; tap the last one to send",
            GameSettings::TapToChain, [] { GameSettings::ToggleTapToChain(Store()); });
  ui.Switch("ReducedMotionButton", "Reduced motion", "No shaking; calmer effects",
            GameSettings::ReducedMotion, [] { GameSettings::ToggleReducedMotion(Store()); });
  ui.Switch("PauseUnfocusedButton", "Pause when not in focus", "Another window in front holds the game",
            GameSettings::PauseWhenUnfocused, [] { GameSettings::TogglePauseWhenUnfocused(Store()); });
  ui.y += 12;
  GameObject* resetRow = ui.Row("Reset", kRowHeight);
  PillButton(ui, "ResetButton", resetRow, UiAt({0.5f, 0.5f}, {}, {560, kRowHeight}), "RESET PROGRESS", kRed,
             Color32{180, 50, 60}.ToColor())
      ->AddListener([settings] { settings->AskReset(); });
  ui.y += 8;
  GameObject* about = ui.Row("About", 170);
  ui.Label("Version", about, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 44}},
           std::string("Carchain ") + CARCHAIN_VERSION, 32, kDetail);
  Text* credits = ui.Label("Credits", about, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -26}, {0, -44}},
                           "Font: DejaVu Sans Bold (Bitstream Vera licence)\n"
                           "Libraries: GLFW, OpenAL Soft, SQLite, zlib,\n"
                           "nlohmann/json and stb",
                           28, kDetail);
  credits->wrap = true;
  const float height = ui.y + 32;
  card->GetComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {},
                                           {kCardWidth, height});
  fit->size = {kCardWidth, height};
  // The question stands in the middle of the room the rows leave.
  BuildConfirm(ui, card, rowsTop + std::max(0.0f, (height - rowsTop - kConfirmHeight) * 0.5f), settings);

  settings->panel = panel;
  settings->rows = rows;
  panel->SetActive(false);
}

}  // namespace cc
