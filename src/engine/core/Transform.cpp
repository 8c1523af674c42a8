#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Lifecycle.h"

namespace vesk {

Transform::Transform() { isTransform_ = true; }

// A write of the value already there is no change: billboards and followers rewrite their pose every frame.
void Transform::SetLocalPosition(Vector3 p) {
  if (SameBits(p, localPosition_)) return;
  localPosition_ = p;
  PoseChanged();
}

void Transform::SetLocalRotation(Quaternion q) {
  if (SameBits(q, localRotation_)) return;
  localRotation_ = q;
  StampPose();  // the rect layout does not read the rotation
}

void Transform::SetLocalScale(Vector3 s) {
  if (SameBits(s, localScale_)) return;
  localScale_ = s;
  StampPose();
}

void Transform::LayoutChanged(uint64_t stamp) {
  // Up to the first parent that is not a rect: no layout above it reads this one.
  for (Transform* t = this; t && t->isRect_; t = t->parent()) t->layoutStamp_ = stamp;
}

Transform* Transform::parent() const {
  // A transform not yet attached to a GameObject counts as having no parent.
  GameObject* p = gameObject() ? gameObject()->parent_ : nullptr;
  return p ? p->transform() : nullptr;
}

const Transform::RawPose& Transform::RawWorld() const {
  const Transform* p = parent();
  const RawPose* up = p ? &p->RawWorld() : nullptr;
  const uint64_t epoch = GameObject::structureEpoch();
  if (world_.Holds(epoch, poseStamp_) && (!p || p->worldVersion_ == parentWorldVersion_))
    return raw_;
  if (up) {
    raw_.position = up->position + up->rotation * Vector3::Scale(up->scale, localPosition_);
    raw_.rotation = up->rotation * localRotation_;
    raw_.scale = Vector3::Scale(up->scale, localScale_);
  } else {
    raw_ = {localPosition_, localRotation_, localScale_};
  }
  worldRotation_ = raw_.rotation.normalized();
  world_.Take(poseClock(), epoch);
  parentWorldVersion_ = p ? p->worldVersion_ : 0;
  ++worldVersion_;
  return raw_;
}

Vector3 Transform::position() const {
  Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 pos) {
  Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(pos) : pos);
}

Quaternion Transform::rotation() const { return parent() ? worldPose().rotation : localRotation_; }

void Transform::SetRotation(Quaternion q) {
  Transform* p = parent();
  // World rotation is parent times local, so the parent's inverse goes on the left. Normalising
  // keeps rounding errors from building up over repeated writes.
  SetLocalRotation(p ? (Quaternion::Inverse(p->rotation()) * q).normalized() : q.normalized());
}

Vector3 Transform::lossyScale() const { return parent() ? worldPose().scale : localScale_; }

Vector3 Transform::TransformPoint(Vector3 local) const {
  WorldPose w = worldPose();
  return w.position + w.rotation * Vector3::Scale(w.scale, local);
}

// Undoes TransformPoint in reverse order: offset, rotation, scale. World x 16 under a parent at 10
// with scale 2 gives (16 - 10) / 2 = 3.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  WorldPose w = worldPose();
  Vector3 d = Quaternion::Inverse(w.rotation) * (world - w.position);
  Vector3 s = w.scale;
  // A scale near zero is replaced by 1e-8, so a flattened axis does not divide by zero.
  auto safe = [](float v) { return std::fabs(v) < 1e-8f ? 1e-8f : v; };
  return {d.x / safe(s.x), d.y / safe(s.y), d.z / safe(s.z)};
}

Matrix4x4 Transform::localToWorldMatrix() const {
  WorldPose w = worldPose();
  return Matrix4x4::TRS(w.position, w.rotation, w.scale);
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
  Vector3 dir = worldTarget - position();
  // A target within about 1e-6 units gives no usable direction, so the rotation stays.
  if (dir.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::Translate(Vector3 delta, Space space) {
  SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 e, Space space) {
  Quaternion q = Quaternion::Euler(e);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self)
    SetLocalRotation((localRotation_ * q).normalized());
  else
    SetRotation(q * rotation());
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (Transform* p = t->parent()) t = p;
  return const_cast<Transform*>(t);
}

int Transform::childCount() const { return static_cast<int>(gameObject()->children_.size()); }

Transform* Transform::GetChild(int index) const {
  const auto& ch = gameObject()->children_;
  if (index < 0 || index >= static_cast<int>(ch.size())) return nullptr;
  return ch[index]->transform();
}

// Each path part is matched against direct children only, and the first live match is taken
// without backtracking. For "arm/hand" the slash is at 3, so "arm" is looked up first and "hand"
// under it. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const auto& c : cur->gameObject()->children_)
      if (c->IsAlive() && c->name == part) {
        next = c->transform();
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(cur);
}


std::vector<std::unique_ptr<GameObject>>* Transform::ListOf(GameObject* go) {
  if (go->parent_) return &go->parent_->children_;
  // Null for the top of a tree that no scene holds, such as a template.
  return go->scene_ ? &go->scene_->roots_ : nullptr;
}

int Transform::GetSiblingIndex() const {
  GameObject* go = gameObject();
  auto* list = ListOf(go);
  if (!list) return 0;
  for (size_t i = 0; i < list->size(); ++i)
    if ((*list)[i].get() == go) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  GameObject* go = gameObject();
  auto* list = ListOf(go);
  if (!list) return;
  auto it = std::find_if(list->begin(), list->end(), [&](const auto& p) { return p.get() == go; });
  if (it == list->end()) return;
  std::unique_ptr<GameObject> self = std::move(*it);
  list->erase(it);
  // Clamped after the removal, so the index counts the remaining siblings: moving A in [A, B, C]
  // to 3 clamps to 2 and gives [B, C, A].
  index = std::clamp(index, 0, static_cast<int>(list->size()));
  list->insert(list->begin() + index, std::move(self));
}

void Transform::SetAsLastSibling() {
  auto* list = ListOf(gameObject());
  if (list) SetSiblingIndex(static_cast<int>(list->size()));
}

// True for the transform itself too, which is how SetParent also refuses to make an object its own
// parent.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == other) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* go = gameObject();
  if (newParent == parent()) return;
  if (newParent && newParent->IsChildOf(this)) {
    Debug::LogError("Transform::SetParent: '" + go->name + "' cannot become a child of its own descendant");
    return;
  }
  GameObject* np = newParent ? newParent->gameObject() : nullptr;
  if (np && np->dormant_ != go->dormant_) {
    Debug::LogError("Transform::SetParent: cannot mix template and scene objects ('" + go->name + "' under '" + np->name +
                    "'); use Instantiate");
    return;
  }
  // World pose, activity and scene are read while the old links stand; afterwards they would be
  // worked out from the new parent.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  bool wasActive = go->activeInHierarchy();
  Scene* scene = go->scene();
  auto* list = ListOf(go);
  std::unique_ptr<GameObject> self;
  if (list) {
    auto it = std::find_if(list->begin(), list->end(), [&](const auto& p) { return p.get() == go; });
    if (it != list->end()) {
      self = std::move(*it);
      list->erase(it);
    }
  }
  // Neither links nor lists have changed yet, so this refusal leaves the object as it was.
  if (!self) {
    Debug::LogError("Transform::SetParent: '" + go->name + "' is not owned by a scene or parent");
    return;
  }
  if (np) {
    go->parent_ = np;
    // Only roots carry a scene pointer; a child's is cleared.
    go->scene_ = nullptr;
    np->children_.push_back(std::move(self));
  } else {
    go->parent_ = nullptr;
    if (!scene && Application::Current()) scene = &Application::Current()->activeScene();
    go->scene_ = scene;
    scene->roots_.push_back(std::move(self));
  }
  // Must precede the pose writes below, which read world poses through the new chain.
  GameObject::HierarchyChanged();
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
    auto safe = [](float v) { return std::fabs(v) < 1e-8f ? 1e-8f : v; };
    // World scale 3 under a parent of scale 2 becomes local 1.5.
    SetLocalScale({ws.x / safe(ps.x), ws.y / safe(ps.y), ws.z / safe(ps.z)});
  }
  // Templates get no lifecycle callbacks, whatever their active flags say.
  if (go->dormant_) return;
  bool nowActive = go->activeInHierarchy();
  if (!wasActive && nowActive) Lifecycle::Activate(go);
  if (wasActive && !nowActive) Lifecycle::Deactivate(go);
}

void Transform::DetachChildren() {
  // Collected first because each SetParent call removes an entry from children_.
  std::vector<Transform*> kids;
  for (const auto& c : gameObject()->children_) kids.push_back(c->transform());
  for (Transform* k : kids) k->SetParent(nullptr, true);
}

}  // namespace vesk
