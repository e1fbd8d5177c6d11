#include "effects/BlendEffectBase.h"

#include "effects/BlendModeDefinition.h"
#include "effects/GraphicBlendEffect.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"

namespace effects {
namespace {
using engine::GameObject;
using engine::Transform;

// The first T on an object, one that is going away left out. The object's
// lookup cache answers the first T; only when that one is leaving are the
// components after it checked.
template <class T>
T* FirstOn(const GameObject* go, const BlendEffectBase* leaving) {
  T* first = go->GetComponent<T>();
  if (!first || first != leaving) return first;
  if (go->CountComponents<T>() == 1) return nullptr;
  const auto& cs = go->components();
  std::size_t i = 0;
  while (i < cs.size() && cs[i].get() != first) ++i;
  for (++i; i < cs.size(); ++i) {
    if (auto* t = dynamic_cast<T*>(cs[i].get())) return t;
  }
  return nullptr;
}

BlendEffectBase* FirstEffect(const GameObject* go, const BlendEffectBase* leaving) {
  return FirstOn<BlendEffectBase>(go, leaving);
}

// Calls f(effect) for every effect on an object in component order, one that
// is going away left out, until f destroys the object. The object's lookup
// cache answers the first effect and how many there are; only an object with
// several has its components checked one by one.
template <class F>
void ForEachEffectOn(GameObject* go, const BlendEffectBase* leaving, F&& f) {
  BlendEffectBase* first = go->GetComponent<BlendEffectBase>();
  if (!first) return;
  if (go->CountComponents<BlendEffectBase>() == 1) {
    if (first != leaving) f(*first);
    return;
  }
  engine::Ref<GameObject> alive(go);
  const auto& cs = go->components();
  std::size_t i = 0;
  while (i < cs.size() && cs[i].get() != first) ++i;
  for (; alive && i < cs.size(); ++i) {
    auto* e = cs[i].get() == first ? first : dynamic_cast<BlendEffectBase*>(cs[i].get());
    if (e && e != leaving) f(*e);
  }
}

GameObject* ParentObject(const GameObject* go) {
  const Transform* p = go->transform()->parent();
  return p ? p->gameObject() : nullptr;
}

// What the unbroken chain of effects above an object's effects hands them:
// the topmost own mode that is not 0 and the product of the own opacities.
struct Chain {
  int mode = 0;
  float opacity = 1;
  // The nearest effect above, chain or not (the shown state skips gaps).
  BlendEffectBase* nearest = nullptr;

  // What the same chain hands the effects on the children of an object
  // carrying effect (or none).
  Chain Below(BlendEffectBase* effect) const {
    if (!effect) return {0, 1, nearest};
    return {mode != 0 ? mode : effect->BlendModeId(), opacity * effect->Opacity(), effect};
  }
};

Chain ChainAbove(const GameObject* go, const BlendEffectBase* leaving) {
  Chain c;
  bool unbroken = true;
  for (GameObject* p = ParentObject(go); p; p = ParentObject(p)) {
    BlendEffectBase* e = FirstEffect(p, leaving);
    if (!e) {
      unbroken = false;
      continue;
    }
    if (!c.nearest) c.nearest = e;
    if (!unbroken) break;
    if (e->BlendModeId() != 0) c.mode = e->BlendModeId();
    c.opacity *= e->Opacity();
  }
  return c;
}

// Calls f(effect, chain) for every effect on go and its descendants in
// pre-order (inactive objects only when asked), the chain being what the
// effects above hand that effect. Visits in place: nothing is collected.
template <class F>
void VisitEffects(GameObject* go, const Chain& chain, bool includeInactive, const BlendEffectBase* leaving, F& f) {
  if (!includeInactive && !go->activeInHierarchy()) return;
  engine::Ref<GameObject> alive(go);
  ForEachEffectOn(go, leaving, [&](BlendEffectBase& e) { f(e, chain); });
  if (!alive) return;
  const Chain below = chain.Below(FirstEffect(go, leaving));
  for (int i = 0; alive && i < go->transform()->childCount(); ++i) {
    VisitEffects(go->transform()->GetChild(i)->gameObject(), below, includeInactive, leaving, f);
  }
}

// Every effect below self: on its object and descendants, self left out.
template <class F>
void VisitBelow(BlendEffectBase& self, bool includeInactive, F&& f) {
  auto each = [&](BlendEffectBase& e, const Chain& chain) {
    if (&e != &self) f(e, chain);
  };
  VisitEffects(self.gameObject(), ChainAbove(self.gameObject(), nullptr), includeInactive, nullptr, each);
}

// Whether the object goes with a Destroy in progress (its own or an ancestor's).
bool GoingAway(const GameObject* go) {
  for (; go; go = ParentObject(go)) {
    if (go->isDestroying()) return true;
  }
  return false;
}

bool AnyGraphicEffectIn(const GameObject* go, const BlendEffectBase* leaving) {
  if (!go->activeInHierarchy() || go->isDestroying()) return false;
  if (FirstOn<GraphicBlendEffect>(go, leaving)) return true;
  for (int i = 0; i < go->transform()->childCount(); ++i) {
    if (AnyGraphicEffectIn(go->transform()->GetChild(i)->gameObject(), leaving)) return true;
  }
  return false;
}
}  // namespace

bool BlendEffectBase::IsGraphicEffect() const { return dynamic_cast<const GraphicBlendEffect*>(this) != nullptr; }

void BlendEffectBase::FindCanvas() { canvas = GetComponentInParent<engine::Canvas>(); }

void BlendEffectBase::SetUpCanvas() {
  FindCanvas();
  if (engine::Canvas* c = canvas.get()) {
    c->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    c->SetSortingOrder(20000);
  }
}

void BlendEffectBase::SetEffectRenderMode(int mode) {
  if (IsGraphicEffect()) {
    bool setUp = mode == 1;
    if (!setUp) {
      auto check = [&](BlendEffectBase& e, const Chain&) {
        if (dynamic_cast<GraphicBlendEffect*>(&e) && e.EffectRenderMode() == 1) setUp = true;
      };
      VisitBelow(*this, false, check);
    }
    if (setUp) SetUpCanvas();
  }
  if (mode == renderMode) return;
  const int old = renderMode;
  renderMode = mode;
  if (old == 2) {
    if (BlendModeDefinition::FromId(BlendModeId()).flag) {
      SetBlendModeId(1);
      return;
    }
  }
  if (mode != 0) return;
  const int own = BlendModeId();
  if (own == 0 || own == 1) return;
  SetBlendModeId(1);
}

int BlendEffectBase::InheritedBlendModeId() const { return ChainAbove(gameObject(), nullptr).mode; }

void BlendEffectBase::SetBlendModeId(int id) {
  if (id == blendModeId) return;
  blendModeId = id;
  const int inherited = InheritedBlendModeId();
  SetEffectiveBlendModeId(inherited != 0 ? inherited : id);
  VisitBelow(*this, false, [](BlendEffectBase& e, const Chain& chain) {
    e.SetEffectiveBlendModeId(chain.mode != 0 ? chain.mode : e.BlendModeId());
  });
  Setup();
}

void BlendEffectBase::SetOpacity(float value) {
  if (value == opacity) return;  // NaN never equals: it is always stored
  opacity = value;
  SetEffectiveOpacity(value);
  if (GameObject* p = ParentObject(gameObject())) {
    if (BlendEffectBase* parentEffect = FirstEffect(p, nullptr)) {
      SetEffectiveOpacity(value * parentEffect->EffectiveOpacity());
    }
  }
  VisitBelow(*this, false, [](BlendEffectBase& e, const Chain& chain) {
    e.SetEffectiveOpacity(e.Opacity() * chain.opacity);
  });
}

void BlendEffectBase::SetTargetEnabled(bool value) {
  if (value == targetEnabled) return;
  targetEnabled = value;
  if (!EffectiveTargetEnabled()) return;
  VisitBelow(*this, true, [value](BlendEffectBase& e, const Chain&) { e.SetEffectiveTargetEnabled(value); });
}

void BlendEffectBase::SetAll(int blendMode, float ownOpacity, bool ownTargetEnabled, bool effectiveShown, int mode) {
  SetEffectRenderMode(mode);
  SetBlendModeId(blendMode);
  SetOpacity(ownOpacity);
  targetEnabled = ownTargetEnabled;
  SetEffectiveTargetEnabled(effectiveShown);
}

void BlendEffectBase::Reevaluate(const BlendEffectBase* leaving, bool resetShown, bool below) {
  auto apply = [resetShown](BlendEffectBase& e, const Chain& chain) {
    e.SetEffectiveBlendModeId(chain.mode != 0 ? chain.mode : e.BlendModeId());
    e.SetEffectiveOpacity(e.Opacity() * chain.opacity);
    if (chain.nearest) {
      e.SetEffectiveTargetEnabled(chain.nearest->EffectiveTargetEnabled() && chain.nearest->TargetEnabled());
    } else if (resetShown) {
      e.SetEffectiveTargetEnabled(true);
    }
  };
  GameObject* go = gameObject();
  const Chain chain = ChainAbove(go, leaving);
  if (below) {
    VisitEffects(go, chain, false, leaving, apply);
  } else if (this != leaving) {
    apply(*this, chain);
  }
}

void BlendEffectBase::Refresh() {
  hasChildEffects = gameObject()->GetComponentInChildren<GraphicBlendEffect>() != nullptr;
  if (!hasChildEffects) return;
  // Every effect above holds this one's graphic effects in its own subtree.
  // An ancestor that knows it has some already had its own ancestors told.
  for (GameObject* go = gameObject(); go; go = ParentObject(go)) {
    if (!go->activeInHierarchy()) continue;
    bool known = false;
    ForEachEffectOn(go, this, [&](BlendEffectBase& e) {
      known = known || (go != gameObject() && e.hasChildEffects);
      e.hasChildEffects = true;
    });
    if (known) return;
  }
}

void BlendEffectBase::RefreshAbove(const BlendEffectBase* leaving) {
  for (GameObject* go = gameObject(); go; go = ParentObject(go)) {
    ForEachEffectOn(go, leaving, [&](BlendEffectBase& e) { e.hasChildEffects = AnyGraphicEffectIn(go, leaving); });
  }
}

std::string_view BlendEffectBase::RenderModeName(int mode) {
  if (mode == 1) return BlendRenderModeNames::BlendStates;
  if (mode == 2) return BlendRenderModeNames::ShaderComputed;
  return BlendRenderModeNames::TargetOnly;
}

void BlendEffectBase::HandleNotification1() {
  FindCanvas();
  Refresh();
}
void BlendEffectBase::HandleNotification2() { Refresh(); }
void BlendEffectBase::HandleNotification3() { HandleNotification1(); }
void BlendEffectBase::HandleNotification4() { Refresh(); }
void BlendEffectBase::HandleNotification5() {
  if (EffectRenderMode() == 1 && IsGraphicEffect()) SetUpCanvas();
  Refresh();
}

void BlendEffectBase::Awake() {
  if (FirstEffect(gameObject(), nullptr) != this) {
    engine::Debug::LogWarning("'" + gameObject()->name() +
                              "' carries a second blend effect; the effects below follow the first one only");
  }
}

void BlendEffectBase::OnEnable() {
  HandleNotification1();
  // A new effect may join two parts of a chain: the effects below follow it.
  // Later on it was in the chain all along (disabled effects count), and the
  // effects below that come back with an object get their own call.
  Reevaluate(nullptr, false, !enabledBefore_);
  enabledBefore_ = true;
}

void BlendEffectBase::OnDisable() {
  HandleNotification2();
  // Disabled with its object: the effects above no longer hold it.
  if (!gameObject()->activeInHierarchy()) RefreshAbove(nullptr);
}

void BlendEffectBase::OnTransformParentChanged() {
  HandleNotification3();
  // Every running behaviour of the moved tree hears of it, the upper ones first.
  Reevaluate(nullptr, true, false);
}

void BlendEffectBase::OnTransformChildrenChanged() {
  HandleNotification4();
  RefreshAbove(nullptr);
}

void BlendEffectBase::Start() { HandleNotification5(); }

void BlendEffectBase::OnDestroy() {
  RefreshAbove(this);
  // With the object gone too, nothing below stays to follow.
  if (!GoingAway(gameObject())) Reevaluate(this, true, true);
}

void BlendEffectBase::Configure(engine::SettingsReader& s) {
  MonoBehaviour::Configure(s);
  renderMode = static_cast<int>(s.Enum<BlendRenderMode>(
      "renderMode", static_cast<BlendRenderMode>(renderMode),
      {{BlendRenderModeNames::TargetOnly, BlendRenderMode::TargetOnly},
       {BlendRenderModeNames::BlendStates, BlendRenderMode::BlendStates},
       {BlendRenderModeNames::ShaderComputed, BlendRenderMode::ShaderComputed}}));
  if (renderMode < 0 || renderMode > 2) s.Fail("renderMode", "must be 0, 1 or 2");
  if (const auto* mode = s.Raw("blendMode")) {
    if (mode->is_number_integer()) {
      blendModeId = mode->get<int>();
      if (blendModeId < 0 || blendModeId >= BlendModeDefinition::Count) s.Fail("blendMode", "must be a mode id from 0 to 27");
    } else if (mode->is_string()) {
      const std::string& name = mode->get_ref<const std::string&>();
      const BlendModeDefinition& d = BlendModeDefinition::FromName(name);
      if (d.name != name) s.Fail("blendMode", "unknown blend mode '" + name + "'");
      blendModeId = d.id;
    } else {
      s.Fail("blendMode", "must be a mode id or name");
    }
  }
  opacity = s.Float("opacity", opacity);
  targetEnabled = s.Bool("targetEnabled", targetEnabled);
  effectiveBlendModeId = blendModeId;
  effectiveOpacity = opacity;
}

}  // namespace effects
