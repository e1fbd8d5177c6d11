#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/Animator.h"
#include "engine/MonoBehaviour.h"
#include "engine/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "game/framework/ViewBinder.h"
#include "game/levels/LevelLayoutData.h"

namespace game {

// One picture piece on the board: a home piece under the board's home area or a
// loose piece under its scatter area. Made from the piece prefab (a root with a
// RectTransform and an Animator; an object named "image" with an Image and a
// Shadow), pooled and reused across levels, never destroyed.
class PuzzlePiece : public engine::MonoBehaviour, public Bindable {
 public:
  // Free pieces, oldest first.
  static std::deque<engine::Ref<PuzzlePiece>> pool;

  engine::Ref<engine::Image> image;  // bound by name from the prefab
  engine::Ref<engine::GameObject> pieceObject;
  engine::Ref<engine::Shadow> shadow;
  bool lifted = false;
  // The layout record; a home piece and its loose twin hold the same one.
  const PieceLayoutData* data = nullptr;
  int rotationIndex = 0;  // quarter turns of the image, counter-clockwise
  bool placed = false;
  bool spawned = false;
  bool selectionMark = false;  // scratch of the scatter's selection
  std::vector<PuzzlePiece*> linked;
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::Animator> animator;

  static PuzzlePiece* Get(engine::Transform* parent);
  static void Recycle(PuzzlePiece* piece);
  // Forgets every pooled piece (tests; the scene that held them is gone).
  static void ResetPool();

  void Bind(engine::GameObject* root);
  void SetData(const PieceLayoutData* record);
  void ShowAtHome(bool visible);
  void SetPlaced(bool visible, bool animate);
  void HideAsPlaced();
  void ShowSilhouette();
  void SpawnAt(engine::Vector3 target);
  void ApplyRotation(float duration);
  void SetLifted(bool value);
  void UpdateShadowOffset();
  void ResetState();
  bool HitTest(engine::Vector2 screenPoint, bool force) const;
  // HitTest for a point in the local space of the piece's parent.
  bool HitTestInParent(engine::Vector2 point, bool force) const;
  void Rotate();
  void DragBy(engine::Vector3 delta);
  void PickUp();
  void Drop();
  void OnSnapFinished();
  void HighlightIfNeighbour(int pieceIndex);
  void PlayPickUpWhenPlaced();

  const std::vector<Binding>& GetBindings() const override;

 private:
  void Play(std::string_view state);
  engine::Transform* imageTransform() const;

  bool pooled_ = false;  // stands in the pool: the pool's scan for this piece, kept as a flag
  // Counts SetData calls, so a snap that finishes after the piece was given
  // another record (the level was left or restarted) changes nothing.
  std::uint32_t dataSerial_ = 0;
};

}  // namespace game
