/*
 * Runs one level of the puzzle. Each layout record gets a board piece at its home, and each record
 * of the loose kind gets a second piece in the scatter area, which the player drags. Both pieces
 * point at the same record inside the layout, and that shared address links a loose piece to its
 * home. Opening the view builds the layout, the pieces, the saved progress, the scatter and the
 * count, in that order. Afterwards the tick runs the clock and the keys, while the frame update
 * turns mouse state into picking, dragging, rotating and dropping, and a drop recounts the
 * progress.
 */
#include "game/board/GameBoardView.h"

#include <algorithm>
#include <string>
#include <typeinfo>
#include <unordered_map>

#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/GameConstants.h"
#include "game/board/PuzzlePiece.h"
#include "game/framework/GameState.h"
#include "game/framework/ViewManager.h"
#include "game/services/AssetCache.h"
#include "game/services/AudioManager.h"
#include "game/services/SaveManager.h"
#include "game/services/SteamService.h"
#include "game/widgets/TimeFormatter.h"
#include "json/JsonData.h"
#include "tween/DOTween.h"

namespace game {

GameBoardView* GameBoardView::Instance = nullptr;

namespace {
// OnOpen asks for this many, so a level with up to 999 loose pieces scatters all of its unplaced
// ones without reaching the selection passes in SpawnPieces.
constexpr int kScatterCount = 999;
constexpr float kBannerSeconds = 3.0f;
constexpr float kHintDelaySeconds = 1.0f;
constexpr float kScatterJitter = 50;
constexpr int kLooseKind = 1;
constexpr int kFixedKind = 2;

// The piece on a child of the scatter area: compared by exact type, which is
// cheaper than the cast that a search by base type needs.
PuzzlePiece* PieceOf(const engine::GameObject* child) {
  // The match is exact: a class derived from PuzzlePiece would not be found here, so its objects
  // could not be picked.
  for (const auto& c : child->components()) {
    if (typeid(*c) == typeid(PuzzlePiece)) return static_cast<PuzzlePiece*>(c.get());
  }
  return nullptr;
}

std::string LevelLabel() {
  return GameState::currentLevel ? "Level " + std::to_string(GameState::currentLevel->levelId) : "The level";
}
}  // namespace

const std::vector<Binding>& GameBoardView::GetBindings() const {
  // Built once, on the first call, and shared by all views of this class: the entries hold member
  // pointers, not objects.
  static const std::vector<Binding> bindings = BindingList<GameBoardView>()
                                                   .Add("boardArea", &GameBoardView::boardArea)
                                                   .Add("scatterArea", &GameBoardView::scatterArea)
                                                   .Add("infoPanel", &GameBoardView::infoPanel)
                                                   .Add("settingsButton", &GameBoardView::settingsButton)
                                                   .Add("backButton", &GameBoardView::backButton)
                                                   .Add("countText", &GameBoardView::countText)
                                                   .Add("initiallyHidden", &GameBoardView::initiallyHidden)
                                                   .Add("timerText", &GameBoardView::timerText)
                                                   .Add("levelNameText", &GameBoardView::levelNameText)
                                                   .entries();
  return bindings;
}

GameBoardView::~GameBoardView() {
  // A newer view may have taken over Instance, and destroying an older one must not clear it.
  if (Instance == this) Instance = nullptr;
}

// The smaller of the two ratios to a 3840 by 2160 canvas, so the canvas fits both ways. At 1920 by
// 1200 the ratios are 0.5 and about 0.56, and the result is 0.5.
float GameBoardView::CanvasScale() {
  return std::min(static_cast<float>(engine::Screen::width()) / 3840.0f,
                  static_cast<float>(engine::Screen::height()) / 2160.0f);
}

void GameBoardView::OnRegister() {
  layerId = 6;
  viewName = GameConstants::BoardViewName;
  prefabPath = GameConstants::BoardViewPrefab;
}

void GameBoardView::OnInit() {
  Instance = this;
  if (initiallyHidden) initiallyHidden->gameObject()->SetActive(false);
  if (settingsButton) settingsButton->onClick.AddListener([this] { OnSettingsClicked(); });
  if (backButton) backButton->onClick.AddListener([this] { OnBackClicked(); });
}

void GameBoardView::OnSettingsClicked() {
  // Holds the clock in OnTick; OnOpen clears it.
  pausedBySettings = true;
  AudioManager::PlaySound(GameConstants::ClickSound);
  GameState::nextView = GameConstants::SettingsViewName;
  GameState::returnView.clear();
  ViewManager::Open(GameConstants::TransitionViewName);
}

void GameBoardView::OnBackClicked() {
  AudioManager::PlaySound(GameConstants::ClickSound);
  GameState::nextView = GameConstants::LevelSelectViewName;
  GameState::returnView = GameConstants::BoardViewName;
  ViewManager::Open(GameConstants::TransitionViewName);
}

void GameBoardView::ShowPanel(bool shown) {
  panelShown = shown;
  if (infoPanel) infoPanel->SetActive(shown);
}

// The order of the calls matters. Building needs the layout, restoring needs the pieces, and
// scattering must follow restoring because it takes just the pieces not yet placed. The count
// comes after them and may complete the level at once.
void GameBoardView::OnOpen() {
  finished = false;
  elapsed = 0;
  pausedBySettings = false;
  if (timerText) timerText->text = TimeFormatter::FormatTime(0);
  bannerTime = kBannerSeconds;
  ShowPanel(true);
  if (levelNameText) levelNameText->text = LevelLabel();
  LoadLevel();
  ClearPieces();
  BuildPieces();
  RestoreProgress();
  SpawnPieces(kScatterCount);
  UpdateProgress();
  ScheduleHintPopup();
  if (GameState::currentLevel) {
    AudioManager::PlayMusic(std::string(GameConstants::LevelMusicPrefix) + GameState::currentLevel->levelKey);
  }
}

// Returns null after one warning for each way the layout can fail. A null layout means an empty
// board: the later steps build and scatter nothing, and UpdateProgress stops the clock.
std::unique_ptr<LevelLayoutData> GameBoardView::ReadLayout() const {
  if (!GameState::currentLevel) {
    engine::Debug::LogWarning("The board was opened without a level; it stays empty");
    return nullptr;
  }
  const std::string& location = GameState::currentLevel->layoutAsset;
  const std::string unplayable = LevelLabel() + " cannot be played: its layout " + location;
  auto asset = AssetCache::GetTextAsset(location);
  if (!asset) {
    engine::Debug::LogWarning(unplayable + " is missing");
    return nullptr;
  }
  auto result = std::make_unique<LevelLayoutData>();
  try {
    std::optional<json::JsonData> root = json::JsonData::Parse(asset->text);
    if (!root) {
      engine::Debug::LogWarning(unplayable + " holds no JSON value");
      return nullptr;
    }
    // Inside the try as well, so JSON that parses but does not fit a layout ends in the same
    // warning as broken text.
    result->FromJson(*root);
  } catch (const json::JsonException& e) {
    engine::Debug::LogWarning(unplayable + " does not read: " + e.what());
    return nullptr;
  }
  // Without a slot there is nowhere to scatter to, so the level cannot be played.
  if (result->slots.empty()) {
    engine::Debug::LogWarning(unplayable + " has no scatter slot");
    return nullptr;
  }
  return result;
}

void GameBoardView::LoadLevel() { layout = ReadLayout(); }

void GameBoardView::ClearPieces() {
  for (PuzzlePiece* p : boardPieces) PuzzlePiece::Recycle(p);
  boardPieces.clear();
  for (PuzzlePiece* p : loosePieces) PuzzlePiece::Recycle(p);
  loosePieces.clear();
  // Both may point at a piece that was just recycled.
  heldPiece = nullptr;
  rightClickPiece = nullptr;
}

// Works in three passes: a board piece for every record, a scatter piece for each loose record,
// then the links between loose pieces. The links come last because a record may name a neighbour
// that stands later in the list.
void GameBoardView::BuildPieces() {
  if (!layout || !boardArea || !scatterArea) return;
  for (const PieceLayoutData& record : layout->pieces) {
    PuzzlePiece* piece = PuzzlePiece::Get(boardArea->transform());
    if (!piece) {
      engine::Debug::LogError(LevelLabel() + " cannot be played: the piece prefab " +
                              std::string(GameConstants::PiecePrefab) + " does not load");
      // A half-built board is undone. Dropping the layout too makes UpdateProgress treat the level
      // as unreadable, so it cannot count as completed.
      ClearPieces();
      layout.reset();
      return;
    }
    // The piece is given the address of a record inside the layout, so the list of records must
    // not grow or be replaced while pieces use it.
    piece->SetData(&record);
    piece->ShowAtHome(record.kind == kFixedKind);
    boardPieces.push_back(piece);
    if (piece->image && !piece->image->sprite) {
      engine::Debug::LogWarning(LevelLabel() + ": the sheet " + record.sheetName + " has no sprite named '" +
                                record.spriteName + "'; piece " + std::to_string(record.index) +
                                " has no picture");
    }
  }
  for (const PieceLayoutData& record : layout->pieces) {
    if (record.kind != kLooseKind) continue;
    PuzzlePiece* piece = PuzzlePiece::Get(scatterArea->transform());
    if (!piece) break;  // the prefab loaded a moment ago; nothing more to say
    piece->SetData(&record);
    loosePieces.push_back(piece);
  }
  // The first loose piece of each index, as FindPieceByIndex finds it, without
  // a scan of the list per neighbour.
  std::unordered_map<int, PuzzlePiece*> byIndex;
  byIndex.reserve(loosePieces.size());
  for (PuzzlePiece* piece : loosePieces) byIndex.try_emplace(piece->data->index, piece);
  for (PuzzlePiece* piece : loosePieces) {
    for (int index : piece->data->neighbours) {
      // A neighbour without a loose piece, such as a fixed one, is passed over. With neighbours 4
      // and 9 where 9 is fixed, just 4 is linked.
      const auto found = byIndex.find(index);
      if (found != byIndex.end()) piece->linked.push_back(found->second);
    }
  }
}

// Linear search: the first match wins, pieces without data are passed over, and null means no
// match.
PuzzlePiece* GameBoardView::FindPieceByIndex(const std::vector<PuzzlePiece*>& pieces, int index) {
  for (PuzzlePiece* p : pieces) {
    if (p->data && p->data->index == index) return p;
  }
  return nullptr;
}

void GameBoardView::RestoreProgress() {
  // While progress is suspended the whole board is set as placed, the loose pieces are not, and
  // the clock stands. Saved progress is not read, and UpdateProgress stops before it would
  // complete the level.
  if (GameState::progressSuspended) {
    for (PuzzlePiece* p : boardPieces) p->SetPlaced(true, false);
    for (PuzzlePiece* p : loosePieces) p->SetPlaced(false, false);
    finished = true;
    elapsed = 0;
    return;
  }
  const auto& progress = GameState::currentProgress;
  if (!progress) return;
  for (PuzzlePiece* p : boardPieces) {
    // The key alone counts as placed; the stored value is not read.
    if (progress->placedPieces.ContainsKey(p->data->index)) p->SetPlaced(true, false);
  }
  for (PuzzlePiece* p : loosePieces) {
    if (progress->placedPieces.ContainsKey(p->data->index)) p->HideAsPlaced();
  }
  // The clock carries on from the saved seconds. Without saved progress it stays at the 0 that
  // OnOpen set.
  elapsed = static_cast<float>(progress->resumeTime);
}

// Gives a copy because PickScatterTargets erases the slots it has used.
std::vector<engine::Vector3> GameBoardView::CopySlots() const {
  std::vector<engine::Vector3> slots;
  if (!layout) return slots;
  slots.reserve(layout->slots.size());
  for (const SlotPosition& s : layout->slots) slots.emplace_back(s.x, s.y, s.z);
  return slots;
}

// Draws slots at random without repeats and refills the pool when it runs out, so the pieces
// spread evenly. With 3 slots and a count of 7, each slot is used twice and one of them a third
// time. Any leading part of the result is spread just as evenly, so a caller may use fewer targets
// than it asked for.
std::vector<engine::Vector3> GameBoardView::PickScatterTargets(int count) const {
  std::vector<engine::Vector3> targets;
  std::vector<engine::Vector3> pool = CopySlots();
  // No slot, no target: the board that has no layout scatters nothing.
  if (pool.empty()) return targets;
  // A negative count would become a huge size without the clamp.
  targets.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    if (pool.empty()) pool = CopySlots();
    // The indexing relies on Range leaving out its upper bound: with 3 slots left, k is 0, 1 or 2.
    const int k = engine::Random::Range(0, static_cast<int>(pool.size()));
    const engine::Vector3 s = pool[static_cast<std::size_t>(k)];
    pool.erase(pool.begin() + k);
    // The jitter keeps pieces that share a slot from lying exactly on each other. A slot at x 100
    // gives a value from 50 to 150.
    const float x = s.x + engine::Random::Range(-kScatterJitter, kScatterJitter);
    const float y = s.y + engine::Random::Range(-kScatterJitter, kScatterJitter);
    targets.emplace_back(x, y, 0);
  }
  return targets;
}

// Chooses up to count loose pieces that are neither placed nor spawned, and pairs them with the
// targets by position. When there are more candidates than wanted, pieces that are easier to place
// are preferred.
void GameBoardView::SpawnPieces(int count) {
  const std::vector<engine::Vector3> targets = PickScatterTargets(count);
  std::vector<PuzzlePiece*> candidates;
  for (PuzzlePiece* p : loosePieces) {
    if (!p->placed && !p->spawned) candidates.push_back(p);
  }
  std::vector<PuzzlePiece*> selection;
  const auto wanted = static_cast<std::size_t>(std::max(count, 0));
  if (candidates.size() <= wanted) {
    selection = candidates;
  } else {
    // The marks live on the pieces and may remain from an earlier call.
    for (PuzzlePiece* p : candidates) p->selectionMark = false;
    auto anyLinked = [](const PuzzlePiece* p, auto test) {
      return std::any_of(p->linked.begin(), p->linked.end(), test);
    };
    // Pieces on the frame and pieces next to a placed one come first.
    for (PuzzlePiece* p : candidates) {
      // This pass has no limit and may choose too many; the last loop trims the surplus. With 5
      // wanted and 8 frame pieces, 3 are dropped at random.
      if (p->data->onFrame == 1 || anyLinked(p, [](const PuzzlePiece* l) { return l->placed; })) {
        selection.push_back(p);
        p->selectionMark = true;
      }
    }
    // Then their neighbours, growing outwards within the one pass.
    for (PuzzlePiece* p : candidates) {
      if (selection.size() >= wanted) break;
      // A piece marked here counts for those after it, so list order matters. If A is marked and
      // A, B, C form a chain, the order A, B, C takes both B and C, but C, B, A takes just B.
      if (!p->selectionMark && anyLinked(p, [](const PuzzlePiece* l) { return l->selectionMark; })) {
        selection.push_back(p);
        p->selectionMark = true;
      }
    }
    // Fills what is still short with unmarked pieces in list order, linked or not.
    for (PuzzlePiece* p : candidates) {
      if (selection.size() >= wanted) break;
      if (!p->selectionMark) {
        selection.push_back(p);
        p->selectionMark = true;
      }
    }
    while (selection.size() > wanted) {
      selection.erase(selection.begin() + engine::Random::Range(0, static_cast<int>(selection.size())));
    }
  }
  AudioManager::PlaySound(GameConstants::ScatterSound);
  // Without targets (no slot) the pieces wait at the scatter area's origin, hidden.
  for (std::size_t i = 0; i < selection.size() && i < targets.size(); ++i) selection[i]->SpawnAt(targets[i]);
}

// Counts loose pieces only; fixed ones appear in neither number. With 3 of 40 placed the text is
// "3 / 40".
void GameBoardView::UpdateProgress() {
  int placed = 0;
  for (const PuzzlePiece* p : loosePieces) placed += p->placed ? 1 : 0;
  const int total = static_cast<int>(loosePieces.size());
  if (countText) {
    countText->text = std::to_string(placed);
    countText->text += GameConstants::ProgressSeparator;
    countText->text += std::to_string(total);
  }
  // A level that could not be read has nothing to complete and saves nothing;
  // its clock stands still.
  if (!layout) {
    finished = true;
    return;
  }
  // A readable level with no loose pieces passes this test, as 0 is not below 0, and completes at
  // once.
  if (placed < total || GameState::progressSuspended) return;
  finished = true;
  ShowPanel(true);
  AudioManager::PlaySound(GameConstants::LevelCompleteSound);
  const int levelId = GameState::currentLevel ? GameState::currentLevel->levelId : 0;
  // Tested before CompleteLevel runs, so it sees the progress as it was before this finish.
  if (!GameState::currentProgress || !GameState::currentProgress->completed) {
    AchievementReporter::UnlockLevelAchievement(levelId);
  }
  // The cast drops the fraction: 83.9 seconds are saved as 83.
  SaveManager::CompleteLevel(levelId, static_cast<int>(elapsed));
}

void GameBoardView::ScheduleHintPopup() {
  if (!SaveManager::data().showFirstPlayHint) return;
  // The callback is a static method, so the delayed call holds no pointer to this view, which may
  // be gone by then.
  tween::DOTween::Sequence()
      ->AppendInterval(kHintDelaySeconds)
      ->AppendCallback(&GameBoardView::ShowFirstPlayHint)
      ->SetAutoKill(false);
}

void GameBoardView::ShowFirstPlayHint() {
  ViewManager::Open(GameConstants::HintViewName);
  SaveManager::ClearFirstPlay();
}

void GameBoardView::Restart() {
  // Must be cleared first, because RestoreProgress and UpdateProgress read it during OnOpen. Any
  // saved pieces are restored again.
  GameState::progressSuspended = false;
  OnOpen();
}

void GameBoardView::RevealHintPieces() {
  int placedCount = 0;
  for (const PuzzlePiece* p : loosePieces) placedCount += p->placed ? 1 : 0;
  // The hints shrink as pieces are placed: with 2 placed up to 3 are revealed, and from 5 on none.
  int n = 5 - placedCount;
  if (n <= 0) return;
  std::vector<PuzzlePiece*> candidates;
  for (PuzzlePiece* p : boardPieces) {
    // Looks at the board copies, not the scattered ones: loose pieces on the frame whose home is
    // still hidden.
    if (!p->pieceObject->activeSelf() && p->data->onFrame == 1 && p->data->kind == kLooseKind) {
      candidates.push_back(p);
    }
  }
  while (n > 0 && !candidates.empty()) {
    const int i = engine::Random::Range(0, static_cast<int>(candidates.size()));
    PuzzlePiece* p = candidates[static_cast<std::size_t>(i)];
    // Removing the drawn piece keeps it from being chosen twice, and the loop ends early when the
    // candidates run out.
    candidates.erase(candidates.begin() + i);
    --n;
    p->ShowSilhouette();
  }
}

void GameBoardView::OnTick(float dt) {
  if (bannerTime > 0) {
    bannerTime -= dt;
    // Hides the panel once, when the time crosses zero. After that the panel stays as Escape or
    // completion leaves it.
    if (bannerTime <= 0) ShowPanel(false);
  }
  // Any one of the three flags holds the clock, and the text then keeps its last value.
  if (!pausedBySettings && !finished && !GameState::paused) {
    elapsed += dt;
    if (timerText) timerText->text = TimeFormatter::FormatTime(static_cast<int>(elapsed));
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) ShowPanel(!panelShown);
  if (!finished && engine::Input::GetKeyDown(engine::KeyCode::R) && heldPiece) heldPiece->Rotate();
}

void GameBoardView::OnFrameUpdate(float /*dt*/) {
  // The pointer goes first: a piece picked up in this frame can be rotated and dragged at once,
  // and a dropped one is no longer moved.
  HandlePointer();
  HandleRotateClick();
  FollowPointer();
}

// Compares the button's state with the one kept from the last frame, so pick up and drop each
// happen once per press.
void GameBoardView::HandlePointer() {
  const bool down = engine::Input::GetMouseButton(0);
  if (!down) {
    if (!leftButtonDown) return;
    leftButtonDown = false;
    if (heldPiece) {
      heldPiece->Drop();
      // Recounted after Drop, which may have placed the piece; this is where the last piece
      // completes the level.
      UpdateProgress();
    }
    heldPiece = nullptr;
    return;
  }
  if (leftButtonDown) return;
  leftButtonDown = true;
  // Start of the drag: FollowPointer measures the first movement from here.
  grabPoint = engine::Input::mousePosition();
  heldPiece = PickPieceAt(grabPoint.xy(), false);
  if (heldPiece) heldPiece->PickUp();
}

// A right click turns the piece under the pointer if press and release hit the same one. Otherwise
// it turns the piece held with the left button, if there is one. The two branches exclude each
// other, so one click never turns a piece twice.
void GameBoardView::HandleRotateClick() {
  const bool down = engine::Input::GetMouseButton(1);
  if (down && !rightButtonDown) {
    rightButtonDown = true;
    rightClickPiece = PickPieceAt(engine::Input::mousePosition().xy(), false);
  } else if (!down && rightButtonDown) {
    rightButtonDown = false;
    PuzzlePiece* p = PickPieceAt(engine::Input::mousePosition().xy(), false);
    if (p && p == rightClickPiece) {
      p->Rotate();
    } else if (heldPiece) {
      heldPiece->Rotate();
    }
    rightClickPiece = nullptr;
  }
}

void GameBoardView::FollowPointer() {
  if (!heldPiece) return;
  const engine::Vector3 mouse = engine::Input::mousePosition();
  heldPiece->DragBy(mouse - grabPoint);
  // Moving the start along makes each step relative to the last frame. A mouse going from 100 to
  // 110 to 125 moves the piece by 10, then by 15.
  grabPoint = mouse;
}

PuzzlePiece* GameBoardView::PickPieceAt(engine::Vector2 screenPoint, bool includePlaced) const {
  if (!scatterArea) return nullptr;
  const auto* area = dynamic_cast<const engine::RectTransform*>(scatterArea->transform());
  // The point in the area's frame once, rather than through the whole hierarchy for every piece.
  engine::Vector2 point;
  if (!area || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(area, screenPoint, nullptr, point)) {
    return nullptr;
  }
  // Goes from the last child to the first, so where pieces overlap the one later in the area's
  // order is picked.
  for (int i = area->childCount() - 1; i >= 0; --i) {
    const engine::GameObject* child = area->GetChild(i)->gameObject();
    // A hidden piece (placed, or not scattered) is not there to be picked.
    if (!child->activeSelf()) continue;
    PuzzlePiece* piece = PieceOf(child);
    if (piece && piece->HitTestInParent(point, includePlaced)) return piece;
  }
  return nullptr;
}

void GameBoardView::MarkPlaced(PuzzlePiece* loosePiece) {
  for (PuzzlePiece* p : boardPieces) {
    // Compares the record's address rather than its index, so two records with the same index are
    // not confused.
    if (p->data == loosePiece->data) {
      p->SetPlaced(true, true);
      break;
    }
  }
  // The count is not refreshed here; HandlePointer does that once Drop has returned.
  loosePiece->HideAsPlaced();
}

}  // namespace game
