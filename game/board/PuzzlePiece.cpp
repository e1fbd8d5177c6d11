/*
 * Carries a puzzle piece from the pool through its life on the board and back. Get hands out a
 * free or new piece, SetData gives it a layout record and hides it, and ShowAtHome or SpawnAt then
 * makes it a home piece or a loose one. Most other methods read that record, so SetData has to
 * come first. A loose piece goes through PickUp, DragBy and Drop; a Drop close enough to home sets
 * placed, saves the progress, and after the glide tells the board through OnSnapFinished. From
 * then on placed turns further moves away.
 */
#include "game/board/PuzzlePiece.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "game/GameConstants.h"
#include "game/board/GameBoardView.h"
#include "game/framework/GameState.h"
#include "game/framework/ViewManager.h"
#include "game/services/AssetCache.h"
#include "game/services/AudioManager.h"
#include "game/services/SaveManager.h"
#include "game/widgets/SpriteAlphaHitTest.h"
#include "tween/DOTween.h"
#include "tween/ShortcutExtensions.h"

namespace game {

std::deque<engine::Ref<PuzzlePiece>> PuzzlePiece::pool;

namespace {
// In the parent's local units, tested on each axis and exclusive: a piece 39 off in both x and y
// snaps, one 40 off in either does not.
constexpr float kSnapDistance = 40;
constexpr float kSnapSeconds = 0.3f;
constexpr float kSpawnSeconds = 1.0f;
constexpr float kShadowResting = 6;
constexpr float kShadowLifted = 12;
}  // namespace

const std::vector<Binding>& PuzzlePiece::GetBindings() const {
  static const std::vector<Binding> bindings = BindingList<PuzzlePiece>().Add("image", &PuzzlePiece::image).entries();
  return bindings;
}

PuzzlePiece* PuzzlePiece::Get(engine::Transform* parent) {
  while (!pool.empty()) {
    PuzzlePiece* piece = pool.front().get();
    pool.pop_front();
    if (!piece || !piece->pieceObject) continue;  // gone with its scene (tests)
    // Cleared as the entry leaves the queue; otherwise a later Recycle would take the piece for
    // pooled and ignore it.
    piece->pooled_ = false;
    piece->pieceObject->transform()->SetParent(parent, true);
    piece->ResetState();
    return piece;
  }
  engine::GameObject* root = AssetCache::GetPrefabInstance(GameConstants::PiecePrefab);
  if (!root) return nullptr;
  root->transform()->SetParent(parent, true);
  root->transform()->SetLocalScale(engine::Vector3::one());
  auto* piece = root->AddComponent<PuzzlePiece>();
  piece->Bind(root);
  piece->ResetState();
  return piece;
}

void PuzzlePiece::Recycle(PuzzlePiece* piece) {
  // The flag makes a second Recycle of the same piece a no-op. Two queue entries for one piece
  // would let Get hand it to two owners.
  if (!piece || piece->pooled_) return;
  piece->pooled_ = true;
  pool.emplace_back(piece);
  ViewManager::ParkUnderLayer1(piece->pieceObject.get());
  piece->ResetState();
}

void PuzzlePiece::ResetPool() {
  for (const auto& p : pool) {
    // Pieces that still exist lose the flag too, so Recycle accepts them again once the queue is
    // empty.
    if (p) p->pooled_ = false;
  }
  pool.clear();
}

void PuzzlePiece::Bind(engine::GameObject* root) {
  pieceObject = root;
  ViewBinder::AutoBind(*this, root);
  rectTransform = root->GetComponent<engine::RectTransform>();
  animator = root->GetComponent<engine::Animator>();
  shadow = image ? image->GetComponent<engine::Shadow>() : nullptr;
}

engine::Transform* PuzzlePiece::imageTransform() const { return image ? image->transform() : nullptr; }

void PuzzlePiece::Play(std::string_view state) {
  if (animator) animator->Play(state);
}

// Leaves position, rotation and spawned alone; SetData resets those, so a piece fresh from Get
// still needs it.
void PuzzlePiece::ResetState() {
  linked.clear();
  placed = false;
  if (image) image->color = engine::Color::white();
}

void PuzzlePiece::SetData(const PieceLayoutData* record) {
  data = record;
  ++dataSerial_;
  if (image && record) {
    image->sprite = AssetCache::GetSheetSprite(record->sheetName, record->spriteName);
    image->SetNativeSize();
    // Without its picture the piece draws nothing rather than a blank rectangle.
    image->SetEnabled(image->sprite != nullptr);
  }
  placed = false;
  rectTransform->SetLocalPosition(engine::Vector3::zero());
  rotationIndex = 0;
  ApplyRotation(0);
  spawned = false;
  pieceObject->SetActive(false);
}

// Sets placed and spawned even when visible is false, so SpawnAt, Rotate and the drag methods
// leave a home piece where it is.
void PuzzlePiece::ShowAtHome(bool visible) {
  rectTransform->SetLocalPosition({data->x, data->y, 0});
  rotationIndex = 0;
  ApplyRotation(0);
  placed = true;
  spawned = true;
  if (shadow) {
    shadow->SetEnabled(true);
    shadow->effectDistance = {data->shadowX, data->shadowY};
    shadow->effectColor = {data->shadowR, data->shadowG, data->shadowB, data->shadowA};
  }
  pieceObject->SetActive(visible);
}

// Changes only the look and leaves the placed flag as it is. The white colour and the record's
// shadow offset undo what ShowSilhouette did.
void PuzzlePiece::SetPlaced(bool visible, bool animate) {
  pieceObject->SetActive(visible);
  if (image) image->color = engine::Color::white();
  if (visible && shadow) shadow->effectDistance = {data->shadowX, data->shadowY};
  if (animate) Play(GameConstants::PlacedAnimState);
}

void PuzzlePiece::HideAsPlaced() {
  placed = true;
  pieceObject->SetActive(false);
}

void PuzzlePiece::ShowSilhouette() {
  if (image) image->color = {0, 0, 0, 0.5f};
  pieceObject->SetActive(true);
  if (shadow) shadow->effectDistance = {0, 0};
}

void PuzzlePiece::SpawnAt(engine::Vector3 target) {
  if (placed || spawned) return;
  spawned = true;
  pieceObject->SetActive(true);
  rotationIndex = engine::Random::Range(0, 4);
  // SetData left the image unturned, which the timed turn relies on.
  ApplyRotation(kSpawnSeconds);
  UpdateShadowOffset();
  tween::DOLocalMove(rectTransform.get(), target, kSpawnSeconds);
  // Starts at nothing so that the piece grows to full size while it flies to the target.
  rectTransform->SetLocalScale(engine::Vector3::zero());
  tween::DOScale(rectTransform.get(), engine::Vector3::one(), kSpawnSeconds);
  rectTransform->SetAsLastSibling();
}

// With a duration the angles are added to the present turn; without one they replace it. Index 3
// is 270 degrees, reached by the timed branch only from an unturned image.
void PuzzlePiece::ApplyRotation(float duration) {
  engine::Transform* t = imageTransform();
  if (!t) return;
  const engine::Vector3 angles{0, 0, static_cast<float>(rotationIndex) * 90.0f};
  if (duration > 0) {
    tween::DOBlendableRotateBy(t, angles, duration);
  } else {
    t->SetLocalEulerAngles(angles);
  }
}

void PuzzlePiece::UpdateShadowOffset() {
  if (!shadow) return;
  const float d = lifted ? kShadowLifted : kShadowResting;
  // In the image's turned frame, so on screen the shadow always falls right and down.
  switch (rotationIndex) {
    case 0: shadow->effectDistance = {d, -d}; break;
    // A quarter turn counter-clockwise takes (x, y) to (-y, x), so a resting offset of (-6, -6)
    // shows as (6, -6) on screen.
    case 1: shadow->effectDistance = {-d, -d}; break;
    case 2: shadow->effectDistance = {-d, d}; break;
    case 3: shadow->effectDistance = {d, d}; break;
    default: break;
  }
}

void PuzzlePiece::SetLifted(bool value) {
  if (!shadow) return;
  lifted = value;
  UpdateShadowOffset();
}

bool PuzzlePiece::HitTest(engine::Vector2 screenPoint, bool force) const {
  if (placed && !force) return false;
  return image && SpriteAlphaHitTest::IsOpaqueAt(*image, screenPoint, 0.5f);
}

bool PuzzlePiece::HitTestInParent(engine::Vector2 point, bool force) const {
  if (placed && !force) return false;
  if (!image) return false;
  // The image's local point: solve root * image * (u, v) = point in the plane.
  const engine::Matrix4x4 m = rectTransform->localMatrix() * image->transform()->localMatrix();
  // The matrix columns are the images of the u and v axes, and Cramer's rule inverts them. For a
  // quarter turn at the origin (ax 0, ay 1, bx -1, by 0) det is 1, and the point (2, 5) comes out
  // as u 5, v -2.
  const float ax = m.at(0, 0), ay = m.at(1, 0), bx = m.at(0, 1), by = m.at(1, 1);
  // The check on it is written as "not greater" so that a NaN is refused as well as zero.
  const float det = ax * by - bx * ay;
  // A piece scaled to nothing covers no point.
  if (!(std::abs(det) > 1e-12f)) return false;
  const float px = point.x - m.at(0, 3), py = point.y - m.at(1, 3);
  return SpriteAlphaHitTest::IsOpaqueAtLocal(*image, {(px * by - bx * py) / det, (ax * py - px * ay) / det}, 0.5f);
}

void PuzzlePiece::Rotate() {
  if (placed) return;
  rotationIndex = rotationIndex >= 3 ? 0 : rotationIndex + 1;
  AudioManager::PlaySound(GameConstants::RotateSound);
  ApplyRotation(0);
  UpdateShadowOffset();
}

void PuzzlePiece::DragBy(engine::Vector3 delta) {
  if (placed) return;
  // The x and y of delta are window pixels, the position is in canvas units. In a 1920 by 1080
  // window the scale is 0.5, so a move of 10 pixels shifts the piece by 20.
  const float s = GameBoardView::CanvasScale();
  const engine::Vector3 p = rectTransform->localPosition();
  rectTransform->SetLocalPosition({p.x + delta.x / s, p.y + delta.y / s, p.z + delta.z});
}

void PuzzlePiece::PickUp() {
  if (placed) return;
  ApplyRotation(0);
  SetLifted(true);
  pieceObject->transform()->SetAsLastSibling();
  Play(GameConstants::PickUpAnimState);
}

void PuzzlePiece::Drop() {
  if (placed) return;
  SetLifted(false);
  const engine::Vector3 p = rectTransform->localPosition();
  // A turned piece never snaps, however close it is; rotationIndex must be back at 0.
  const bool hit = rotationIndex == 0 && std::abs(p.x - data->x) < kSnapDistance &&
                   std::abs(p.y - data->y) < kSnapDistance;
  if (!hit) {
    AudioManager::PlaySound(GameConstants::DropMissSound);
    return;
  }
  // Set before the glide starts, so the piece cannot be picked up, turned or dropped again on its
  // way home.
  placed = true;
  tween::DOLocalMove(rectTransform.get(), {data->x, data->y, 0}, kSnapSeconds);
  const int levelId = GameState::currentLevel ? GameState::currentLevel->levelId : 0;
  const float clock = GameBoardView::Instance ? GameBoardView::Instance->elapsed : 0.0f;
  // Saved at once rather than after the glide, so leaving the board in between does not lose the
  // piece. The clock is cut to whole seconds: 59.9 is passed as 59.
  SaveManager::MarkPiecePlaced(levelId, data->index, static_cast<int>(clock));
  AudioManager::PlaySound(GameConstants::SnapSound);
  // The callback runs after this call has returned, so it checks that the piece still exists and
  // still carries the same record.
  engine::Ref<PuzzlePiece> self(this);
  const std::uint32_t serial = dataSerial_;
  tween::DOTween::Sequence()->AppendInterval(kSnapSeconds)->AppendCallback([self, serial] {
    if (self && self->dataSerial_ == serial) self->OnSnapFinished();
  });
}

void PuzzlePiece::OnSnapFinished() {
  if (GameBoardView::Instance) {
    GameBoardView::Instance->MarkPlaced(this);
  } else {
    HideAsPlaced();
  }
}

// Looks pieceIndex up in this piece's own neighbour list; a piece that is not placed, has no
// record or is not of kind 1 stays still.
void PuzzlePiece::HighlightIfNeighbour(int pieceIndex) {
  if (!placed || !data || data->kind != 1) return;
  if (std::find(data->neighbours.begin(), data->neighbours.end(), pieceIndex) != data->neighbours.end()) {
    Play(GameConstants::HighlightAnimState);
  }
}

void PuzzlePiece::PlayPickUpWhenPlaced() {
  if (placed) Play(GameConstants::PickUpAnimState);
}

}  // namespace game
