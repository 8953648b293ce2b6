#pragma once
// Automatic layout: layout groups place their children (horizontal and vertical stacks, grids), a
// content size fitter sizes its own rect to its content, a layout element overrides the sizes an
// object reports. A change marks the nearest layout root, which is rebuilt at the end of the frame
// (after LateUpdate) or at once through LayoutRebuilder::ForceRebuildLayoutImmediate.
//
// Group and fitter settings are plain fields, noticed once per frame before the rebuild; a layout
// element's sizes have setters that mark the layout at once.
#include <vector>

#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/text/text_layout.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    constexpr RectOffset() = default;
    constexpr RectOffset(int l, int r, int t, int b) : left(l), right(r), top(t), bottom(b) {}
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

// Layout components take part in the once-a-frame change check.
class LayoutComponent : public UIBehaviour {
public:
    LayoutComponent() = default;
    LayoutComponent(const LayoutComponent& other) : UIBehaviour(other) {}
    void OnEnable() override;
    void OnDisable() override;
    // Compares settings with the last rebuild's and marks the layout when they differ.
    virtual void DetectChanges() = 0;
    // Marks this object's layout root for a rebuild.
    void SetDirty();

private:
    int systemSlot_ = -1;
    friend class UISystem;
};

class LayoutGroup : public LayoutComponent, public ILayoutElement, public ILayoutGroup {
public:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other);

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override = 0;
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }
    int layoutPriority() const override { return 0; }

    // The active children taking part (not ignoring layout), as of the last horizontal pass.
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnTransformChildrenChanged() override;
    void DetectChanges() override;

protected:
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float scaleFactor = 1.f);
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size, float scaleFactor);
    bool isRootLayoutGroup() const;
    void CollectChildren();
    // A cheap fingerprint of the settings and of which children take part.
    virtual uint64_t SettingsHash() const;
    uint64_t ChildrenHash() const;

    std::vector<RectTransform*> rectChildren_;

private:
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
    uint64_t seenSettings_ = 0;
    uint64_t seenChildren_ = 0;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup& other) = default;

    float spacing = 0.f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childScaleWidth = false;
    bool childScaleHeight = false;
    bool reverseArrangement = false;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);
    uint64_t SettingsHash() const override;

private:
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min, float& preferred,
                       float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() = default;
    HorizontalLayoutGroup(const HorizontalLayoutGroup& other) = default;
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() = default;
    VerticalLayoutGroup(const VerticalLayoutGroup& other) = default;
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    GridLayoutGroup() = default;
    GridLayoutGroup(const GridLayoutGroup& other) = default;

    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Vector2 cellSize{100.f, 100.f};
    Vector2 spacing{0.f, 0.f};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    uint64_t SettingsHash() const override;

private:
    void SetCellsAlongAxis(int axis);
};

class ContentSizeFitter : public LayoutComponent, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    ContentSizeFitter() = default;
    ContentSizeFitter(const ContentSizeFitter& other) = default;

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    void OnRectTransformDimensionsChange() override;
    void DetectChanges() override;

private:
    void HandleSelfFittingAlongAxis(int axis);
    FitMode seenH_ = FitMode::Unconstrained, seenV_ = FitMode::Unconstrained;
};

class AspectRatioFitter : public LayoutComponent, public ILayoutSelfController {
public:
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

    AspectRatioFitter() = default;
    AspectRatioFitter(const AspectRatioFitter& other) = default;

    AspectMode aspectMode = AspectMode::None;
    float aspectRatio = 1.f;  // width / height

    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override {}
    void OnRectTransformDimensionsChange() override;
    void DetectChanges() override;
    // Applies the ratio now.
    void UpdateRect();

private:
    AspectMode seenMode_ = AspectMode::None;
    float seenRatio_ = 1.f;
    Vector2 seenParentSize_;
};

class LayoutElement : public LayoutComponent, public ILayoutElement, public ILayoutIgnorer {
public:
    LayoutElement() = default;
    LayoutElement(const LayoutElement& other) = default;

    // Negative sizes leave the size to the object's other layout elements. Setters mark the layout.
    bool ignoreLayout() const override { return ignoreLayout_; }
    void SetIgnoreLayout(bool on) { Set(ignoreLayout_, on); }
    float minWidth() const override { return v_[0]; }
    void SetMinWidth(float v) { Set(v_[0], v); }
    float minHeight() const override { return v_[1]; }
    void SetMinHeight(float v) { Set(v_[1], v); }
    float preferredWidth() const override { return v_[2]; }
    void SetPreferredWidth(float v) { Set(v_[2], v); }
    float preferredHeight() const override { return v_[3]; }
    void SetPreferredHeight(float v) { Set(v_[3], v); }
    float flexibleWidth() const override { return v_[4]; }
    void SetFlexibleWidth(float v) { Set(v_[4], v); }
    float flexibleHeight() const override { return v_[5]; }
    void SetFlexibleHeight(float v) { Set(v_[5], v); }
    int layoutPriority() const override { return priority_; }
    void SetLayoutPriority(int p) { Set(priority_, p); }

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    void DetectChanges() override {}

private:
    template <class T>
    void Set(T& field, T value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }
    bool ignoreLayout_ = false;
    float v_[6] = {-1.f, -1.f, -1.f, -1.f, -1.f, -1.f};
    int priority_ = 1;
};

struct LayoutUtility {
    // Minimum, preferred (at least the minimum) and flexible size along an axis in one pass.
    static void GetSizes(const RectTransform* rect, int axis, float& min, float& preferred, float& flexible);
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static float GetMinWidth(const RectTransform* rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform* rect) { return GetPreferredSize(rect, 0); }
    static float GetFlexibleWidth(const RectTransform* rect) { return GetFlexibleSize(rect, 0); }
    static float GetMinHeight(const RectTransform* rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform* rect) { return GetPreferredSize(rect, 1); }
    static float GetFlexibleHeight(const RectTransform* rect) { return GetFlexibleSize(rect, 1); }
};

struct LayoutRebuilder {
    // Lays out the rect's subtree now: sizes bottom-up, then placement top-down, widths first.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // Queues the layout root that contains the rect for the end of the frame.
    static void MarkLayoutForRebuild(RectTransform* rect);
};

}  // namespace engine
