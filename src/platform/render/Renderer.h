// Base of everything drawn in the world (meshes, particles, lines, text). It has world
// bounds, so cameras can tell when it becomes visible or invisible.
#pragma once
#include "platform/Bounds.h"
#include "platform/core/Behaviour.h"
#include "platform/core/FieldList.h"

namespace gn {

class RenderQueue;

class Renderer : public Behaviour {
    GN_COMPONENT(Renderer, Behaviour)
public:
    static void Fields(FieldList& f);
    // World-space box around what is drawn, computed afresh.
    virtual Bounds GetBounds() const;
    // The same box, kept until the transform moves or what is drawn changes (see
    // BoundsChanged); visibility and every camera's culling share it.
    const Bounds& WorldBounds() const {
        // BoundsChanged first: it notes what the box is computed from.
        if (BoundsChanged() || !boundsKnown_) {
            worldBounds_ = GetBounds();
            boundsKnown_ = true;
        }
        return worldBounds_;
    }
    // Hands what it draws this frame to a camera's queue; called only when in view. The
    // default asks the drawer registered for this type (for renderers whose data lives
    // with another service, such as lines and particles).
    virtual void CollectDraws(RenderQueue& queue) const;
    using Drawer = void (*)(const Renderer& renderer, RenderQueue& queue);
    static void RegisterDrawer(const TypeInfo& type, Drawer drawer);
    // Seen by a camera that counts for visibility in the last visibility pass. Only
    // renderers whose objects listen for the hooks are followed every frame; for the
    // others this tests the box against the cameras of that pass when asked.
    bool IsVisible() const;
    bool castShadows = true;
    bool receiveShadows = true;
    int sortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;
    static const std::vector<Renderer*>& All();
    // What is drawn changed in a way the pose does not show (a mesh, its offset): the
    // culling grid files the renderer again. Fields that decide the box call it when
    // written (BoundsField), so nothing polls them.
    void NoteBoundsChanged();

protected:
    // Whether GetBounds() may differ from the kept box, asked only when the box is read
    // (never for every renderer every frame). The default follows the pose, which is all
    // the plain box depends on; renderers that draw more compare what they draw.
    virtual bool BoundsChanged() const;
    // Set by renderers whose box follows fields written directly (line points, text):
    // the culling grid asks those every refresh instead of waiting for a notice.
    bool pollsBounds_ = false;

private:
    friend class VisibilitySystem;
    friend class RendererGrid;
    mutable uint32_t boundsPose_ = UINT32_MAX;  // pose version the plain box was made at
    mutable Bounds worldBounds_;
    mutable bool boundsKnown_ = false;
    bool isVisible_ = false;
    uint32_t visibilityPass_ = 0;  // the visibility pass isVisible_ speaks for
    static constexpr size_t kNoSlot = static_cast<size_t>(-1);
    size_t registrySlot_ = kNoSlot;  // index in Registry() while enabled
    // Where RendererGrid files it while enabled: a cell, or its loose list (gridCell_ -1).
    int32_t gridCell_ = -1;
    uint32_t gridSlot_ = UINT32_MAX;
    static std::vector<Renderer*>& Registry();
};

// A renderer's field that its box depends on: reads like the value, and writing it tells
// the renderer (NoteBoundsChanged), so a settled renderer is never asked whether it
// changed. Authored, dumped and cloned like the value itself.
template <class T>
class BoundsField {
public:
    BoundsField(Renderer* owner, T value) : value_(std::move(value)), owner_(owner) {}
    BoundsField(const BoundsField&) = delete;
    BoundsField& operator=(const BoundsField& other) { return *this = other.value_; }
    BoundsField& operator=(const T& value) {
        value_ = value;
        owner_->NoteBoundsChanged();
        return *this;
    }
    const T& Get() const { return value_; }
    operator const T&() const { return value_; }
    const T* operator->() const { return &value_; }
    bool operator==(const T& other) const { return value_ == other; }

private:
    T value_;
    Renderer* owner_;
};

template <class T>
struct FieldTraits<BoundsField<T>> {
    static void Read(const Json& j, BoundsField<T>& v, LoadContext& ctx) {
        T value = v.Get();
        FieldTraits<T>::Read(j, value, ctx);
        v = value;
    }
    static Json Write(const BoundsField<T>& v) { return FieldTraits<T>::Write(v.Get()); }
    static void Copy(const BoundsField<T>& src, BoundsField<T>& dst, const CloneContext&) { dst = src.Get(); }
};

}  // namespace gn
