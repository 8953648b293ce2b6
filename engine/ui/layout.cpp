/*
 * Sizes and places rectangles from the minimum, preferred and flexible sizes that layout elements
 * report. A group first totals its children's sizes on an axis, then hands out its own size among
 * them. The horizontal input must come first: it collects the child list that the later steps
 * reuse, and a grid's row count can depend on the final width. Fitters instead resize their own
 * object. Settings are plain fields, so DetectChanges polls them, by hash in groups and by direct
 * comparison in fitters. Groups and ContentSizeFitter then ask for a rebuild, while
 * AspectRatioFitter writes its rect at once.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/ui/ui_cast.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
// Folds one value into a running hash. The result depends on order, so two children trading places
// also change it.
uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}
// Hashes the float's exact bits; converting to an integer would lose a change from 1.2 to 1.4.
// memcpy reads the bits without breaking the aliasing rules.
uint64_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}
using ui_detail::Cast;
using ui_detail::Enabled;
}  // namespace

// ---------------------------------------------------------------- LayoutComponent

void LayoutComponent::OnEnable() {
    UISystemOf(this).AddLayout(this);
    SetDirty();
}

void LayoutComponent::OnDisable() {
    UISystemOf(this).RemoveLayout(this);
    // Goes to the rebuilder directly because SetDirty does nothing for an inactive component, yet
    // the rect still has to be laid out without this one.
    if (auto* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void LayoutComponent::SetDirty() {
    if (!IsActive()) return;
    if (auto* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

// ---------------------------------------------------------------- LayoutUtility

namespace {
// Among enabled elements the highest priority wins, and the larger value wins a tie. With 50 and
// 30 at priority 0 and 20 at priority 1 the answer is 20; if the last one says -1, it is 50. A
// null rect gives 0, not the default value.
float GetLayoutProperty(const RectTransform* rect, float (*property)(const ILayoutElement*), float defaultValue) {
    if (!rect) return 0.f;
    float value = defaultValue;
    int maxPriority = INT_MIN;
    const GameObject* go = rect->gameObject();
    for (size_t i = 0; i < go->componentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        auto* e = Cast<ILayoutElement>(c);
        if (!e || !Enabled(c)) continue;
        int priority = e->layoutPriority();
        if (priority < maxPriority) continue;
        float v = property(e);
        // Negative values mean "no opinion".
        if (v < 0.f) continue;
        if (priority > maxPriority) {
            value = v;
            maxPriority = priority;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}
}  // namespace

// Reads all three sizes in one walk over the components. It follows the same rules as
// GetLayoutProperty, so a change to either has to be made in both.
void LayoutUtility::GetSizes(const RectTransform* rect, int axis, float& min, float& preferred, float& flexible) {
    min = preferred = flexible = 0.f;
    if (!rect) return;
    // Per property: the highest priority among elements with an opinion (>= 0), the largest within it.
    float value[3] = {0.f, 0.f, 0.f};
    int priority[3] = {INT_MIN, INT_MIN, INT_MIN};
    const GameObject* go = rect->gameObject();
    for (size_t i = 0; i < go->componentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        auto* e = Cast<ILayoutElement>(c);
        if (!e || !Enabled(c)) continue;
        int p = e->layoutPriority();
        float v[3];
        if (axis == 0)
            v[0] = e->minWidth(), v[1] = e->preferredWidth(), v[2] = e->flexibleWidth();
        else
            v[0] = e->minHeight(), v[1] = e->preferredHeight(), v[2] = e->flexibleHeight();
        // Each size keeps its own winning priority, so an element may override the preferred size
        // and leave the minimum to another by returning a negative value.
        for (int k = 0; k < 3; ++k) {
            if (p < priority[k] || v[k] < 0.f) continue;
            if (p > priority[k]) {
                value[k] = v[k];
                priority[k] = p;
            } else if (v[k] > value[k]) {
                value[k] = v[k];
            }
        }
    }
    min = value[0];
    // The preferred size is not allowed below the minimum: 100 and 60 give 100. GetPreferredSize
    // applies the same floor.
    preferred = std::max(value[0], value[1]);
    flexible = value[2];
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetLayoutProperty(
                           rect, [](const ILayoutElement* e) { return e->minWidth(); }, 0.f)
                     : GetLayoutProperty(
                           rect, [](const ILayoutElement* e) { return e->minHeight(); }, 0.f);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    if (axis == 0)
        return std::max(GetLayoutProperty(
                            rect, [](const ILayoutElement* e) { return e->minWidth(); }, 0.f),
                        GetLayoutProperty(
                            rect, [](const ILayoutElement* e) { return e->preferredWidth(); }, 0.f));
    return std::max(GetLayoutProperty(
                        rect, [](const ILayoutElement* e) { return e->minHeight(); }, 0.f),
                    GetLayoutProperty(
                        rect, [](const ILayoutElement* e) { return e->preferredHeight(); }, 0.f));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetLayoutProperty(
                           rect, [](const ILayoutElement* e) { return e->flexibleWidth(); }, 0.f)
                     : GetLayoutProperty(
                           rect, [](const ILayoutElement* e) { return e->flexibleHeight(); }, 0.f);
}

// ---------------------------------------------------------------- LayoutGroup

LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : LayoutComponent(other), ILayoutElement(other), padding(other.padding), childAlignment(other.childAlignment) {}

// Keeps active children in their transform order, which is also the order of placement. One
// enabled component that asks to be ignored is enough to leave a child out.
void LayoutGroup::CollectChildren() {
    rectChildren_.clear();
    auto* rt = rectTransform();
    if (!rt) return;
    for (int i = 0; i < rt->childCount(); ++i) {
        auto* child = Cast<RectTransform>(rt->GetChild(i));
        if (!child || !child->gameObject()->activeInHierarchy()) continue;
        bool ignored = false;
        const GameObject* go = child->gameObject();
        for (size_t k = 0; k < go->componentCount() && !ignored; ++k) {
            Component* c = go->GetComponentAt(k);
            if (auto* ig = Cast<ILayoutIgnorer>(c); ig && Enabled(c) && ig->ignoreLayout()) ignored = true;
        }
        if (!ignored) rectChildren_.push_back(child);
    }
}

// Has to run before the other layout steps, as they loop over the list gathered here. Recording
// the hashes marks the current settings and children as seen, so the next DetectChanges does not
// report them again.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    CollectChildren();
    seenChildren_ = ChildrenHash();
    seenSettings_ = SettingsHash();
}

// Space left after content and padding is split by the alignment. In a width of 200 with padding
// 10 + 10 and content of 100, 80 is left over; centred, the content starts at 10 + 40 = 50.
// Content that is too large makes the surplus negative, so centred content spills over both ends.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    auto* rt = rectTransform();
    float available = rt ? rt->rect().size()[axis] : 0.f;
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

// The alignment's values run row by row in threes: the remainder picks the column and the quotient
// the row, each as 0, 0.5 or 1. Value 5 gives 1 across and 0.5 down.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

// Children are anchored to the parent's top-left corner; axis 1 positions run downward from the top.
void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float scaleFactor) {
    if (!rect) return;
    Vector2 ap = rect->anchoredPosition();
    Vector2 size = rect->sizeDelta();
    // The anchored position locates the pivot, so the pivot's share of the size is added to the
    // edge. The y axis points up, hence the minus signs: pos 10, height 40 and pivot 0.5 give -10
    // - 20 = -30.
    ap[axis] = axis == 0 ? pos + size[axis] * rect->pivot()[axis] * scaleFactor
                         : -pos - size[axis] * (1.f - rect->pivot()[axis]) * scaleFactor;
    rect->SetAnchorsPositionAndSize({0.f, 1.f}, {0.f, 1.f}, ap, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size, float scaleFactor) {
    if (!rect) return;
    Vector2 ap = rect->anchoredPosition();
    Vector2 sd = rect->sizeDelta();
    // Unlike the overload above, this one also sets the size on the axis. The size is stored
    // unscaled and the scale just shifts the pivot. The other axis keeps its values, as each pass
    // handles one axis.
    sd[axis] = size;
    ap[axis] = axis == 0 ? pos + size * rect->pivot()[axis] * scaleFactor
                         : -pos - size * (1.f - rect->pivot()[axis]) * scaleFactor;
    rect->SetAnchorsPositionAndSize({0.f, 1.f}, {0.f, 1.f}, ap, sd);
}

// Looks at the direct parent and no higher: an enabled layout group there makes this one nested. A
// parent without a RectTransform counts as none.
bool LayoutGroup::isRootLayoutGroup() const {
    auto* rt = rectTransform();
    auto* parent = rt ? Cast<RectTransform>(rt->parent()) : nullptr;
    if (!parent) return true;
    const GameObject* go = parent->gameObject();
    for (size_t i = 0; i < go->componentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        if (Cast<ILayoutGroup>(c) && Enabled(c)) return false;
    }
    return true;
}

// Covers the settings that affect placement. Derived groups start from this hash and mix in their
// own fields; a new setting left out would not cause a rebuild when edited.
uint64_t LayoutGroup::SettingsHash() const {
    uint64_t h = 1469598103934665603ull;
    h = Mix(h, static_cast<uint64_t>(padding.left));
    h = Mix(h, static_cast<uint64_t>(padding.right));
    h = Mix(h, static_cast<uint64_t>(padding.top));
    h = Mix(h, static_cast<uint64_t>(padding.bottom));
    h = Mix(h, static_cast<uint64_t>(childAlignment));
    return h;
}

// Covers identity, order, active flag and size of the children, including those the layout
// ignores. Positions are left out, so moving a child does not by itself ask for a rebuild.
uint64_t LayoutGroup::ChildrenHash() const {
    uint64_t h = 7;
    auto* rt = rectTransform();
    if (!rt) return h;
    for (int i = 0; i < rt->childCount(); ++i) {
        Transform* child = rt->GetChild(i);
        const GameObject* go = child->gameObject();
        // The slot and generation together identify a child, so a new object in a reused slot does
        // not pass for the old one.
        h = Mix(h, (static_cast<uint64_t>(child->slot()) << 32) | child->generation());
        h = Mix(h, go->activeSelf() ? 1 : 2);
        if (auto* crt = Cast<RectTransform>(child)) {
            h = Mix(h, Bits(crt->sizeDelta().x));
            h = Mix(h, Bits(crt->sizeDelta().y));
        }
    }
    return h;
}

void LayoutGroup::OnEnable() {
    LayoutComponent::OnEnable();
    // The base call has already asked for a layout, so the current state is recorded as seen and
    // the first DetectChanges does not ask again.
    seenSettings_ = SettingsHash();
    seenChildren_ = ChildrenHash();
}

void LayoutGroup::OnDisable() { LayoutComponent::OnDisable(); }

void LayoutGroup::OnRectTransformDimensionsChange() {
    // A nested group is sized by the group on its parent, so reacting to that resize is left to
    // the root.
    if (!isRootLayoutGroup()) return;
    // Sized by a fitter on its own object during this rebuild: it lays out next, with the new size.
    if (UISystemOf(this).performingLayout() && ui_detail::Find<ILayoutSelfController>(gameObject())) return;
    SetDirty();
}

void LayoutGroup::OnTransformChildrenChanged() { SetDirty(); }

void LayoutGroup::DetectChanges() {
    uint64_t s = SettingsHash(), c = ChildrenHash();
    // The hashes are stored before SetDirty, so one edit is reported once and not on each later
    // check.
    if (s == seenSettings_ && c == seenChildren_) return;
    seenSettings_ = s;
    seenChildren_ = c;
    SetDirty();
}

// ---------------------------------------------------------------- HorizontalOrVerticalLayoutGroup

uint64_t HorizontalOrVerticalLayoutGroup::SettingsHash() const {
    uint64_t h = LayoutGroup::SettingsHash();
    h = Mix(h, Bits(spacing));
    // One bit per flag, so turning one on while turning another off still changes the hash.
    uint64_t flags = (childForceExpandWidth ? 1 : 0) | (childForceExpandHeight ? 2 : 0) | (childControlWidth ? 4 : 0) |
                     (childControlHeight ? 8 : 0) | (childScaleWidth ? 16 : 0) | (childScaleHeight ? 32 : 0) |
                     (reverseArrangement ? 64 : 0);
    return Mix(h, flags);
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand,
                                                    float& min, float& preferred, float& flexible) const {
    // A child whose size the group does not control counts with its current size as both minimum
    // and preferred. Forced expansion still gives it a flexible weight of at least 1: its slot
    // grows while the child keeps its size.
    if (!controlSize) {
        min = child->sizeDelta()[axis];
        preferred = min;
        flexible = 0.f;
    } else {
        LayoutUtility::GetSizes(child, axis, min, preferred, flexible);
    }
    if (forceExpand) flexible = std::max(flexible, 1.f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    // Totals the children's sizes for one axis and stores them for SetChildrenAlongAxis, which
    // depends on them.
    float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.f;
    // True when the axis runs across the stack: widths in a vertical group, heights in a
    // horizontal one.
    bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (useScale) {
            float s = child->localScale()[axis];
            min *= s, preferred *= s, flexible *= s;
        }
        // Across the stack the largest child decides; along it, sizes add up. Preferred sizes of
        // 50 and 70 with spacing 10 and padding 20 give 20 + 60 + 80 - 10 = 150 along the stack
        // and 90 across it.
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds a gap after each child, so the last one is taken back. An empty group has
    // added none.
    if (!alongOtherAxis && !rectChildren_.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    auto* rt = rectTransform();
    if (!rt) return;
    // Needs the totals CalcAlongAxis stored for the same axis and the rect's final size on it.
    float size = rt->rect().size()[axis];
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignment = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical ^ (axis == 1);
    int n = static_cast<int>(rectChildren_.size());
    // Reversing changes the order of placement and leaves the child list as it is.
    auto childAt = [&](int i) { return rectChildren_[static_cast<size_t>(reverseArrangement ? n - 1 - i : i)]; };
    if (alongOtherAxis) {
        float innerSize = size - (axis == 0 ? padding.horizontal() : padding.vertical());
        for (int i = 0; i < n; ++i) {
            RectTransform* child = childAt(i);
            float min, preferred, flexible;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            float scale = useScale ? child->localScale()[axis] : 1.f;
            // Across the stack each child is fitted on its own, between its minimum and its
            // preferred size, or the full space if it is flexible. In an inner size of 100, a
            // child with minimum 20 and preferred 60 gets 60, or 100 when flexible.
            float hi = flexible > 0.f ? size : preferred;
            float required = innerSize < min ? min : (innerSize > hi ? hi : innerSize);
            float start = GetStartOffset(axis, required * scale);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, required, scale);
            } else {
                // The child keeps its size and is aligned within its slot: 60 in a slot of 100,
                // centred, moves by 20.
                float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell, scale);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float itemFlexibleMultiplier = 0.f;
    // Space beyond the preferred total goes to flexible children by weight, so 60 spare with
    // weights 1 and 2 adds 20 and 40. With no flexible child the whole row moves by the alignment
    // instead.
    float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0.f) {
        if (GetTotalFlexibleSize(axis) == 0.f)
            pos = GetStartOffset(axis,
                                 GetTotalPreferredSize(axis) - (axis == 0 ? padding.horizontal() : padding.vertical()));
        else if (GetTotalFlexibleSize(axis) > 0.f)
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    // Below the preferred total, children shrink together towards their minimum. With totals of
    // 100 and 200 in a size of 150 the factor is 0.5, and each child gets the midpoint of its own
    // range. Equal totals are kept out of the division.
    float minMaxLerp = 0.f;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp =
            Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (int i = 0; i < n; ++i) {
        RectTransform* child = childAt(i);
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        float scale = useScale ? child->localScale()[axis] : 1.f;
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize, scale);
        } else {
            float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell, scale);
        }
        // Advances by the scaled size, which is the space the child takes up on screen, while the
        // size written to the child stays unscaled.
        pos += childSize * scale + spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base call fills the child list that CalcAlongAxis walks, so it has to come first.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, false);
    // Placing children may have changed their sizes, which the child hash covers. Checking here
    // records the new state, so the group's own writes are not taken for an outside edit later; a
    // difference also goes through SetDirty.
    DetectChanges();
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    // The axis is still 0 for widths; the flag tells the shared code that the children are stacked
    // downward, so here the widest child decides.
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, true);
    DetectChanges();
}

// ---------------------------------------------------------------- GridLayoutGroup

uint64_t GridLayoutGroup::SettingsHash() const {
    uint64_t h = LayoutGroup::SettingsHash();
    h = Mix(h, static_cast<uint64_t>(startCorner));
    h = Mix(h, static_cast<uint64_t>(startAxis));
    h = Mix(h, Bits(cellSize.x));
    h = Mix(h, Bits(cellSize.y));
    h = Mix(h, Bits(spacing.x));
    h = Mix(h, Bits(spacing.y));
    h = Mix(h, static_cast<uint64_t>(constraint));
    return Mix(h, static_cast<uint64_t>(constraintCount));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int count = static_cast<int>(rectChildren_.size());
    // At least 1, as the count is used as a divisor below.
    int cc = std::max(1, constraintCount);
    int minColumns, preferredColumns;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = cc;
    } else if (constraint == Constraint::FixedRowCount) {
        // Division rounding up: 10 children in 4 rows need (10 + 3) / 4 = 3 columns.
        minColumns = preferredColumns = (count + cc - 1) / cc;
    } else {
        // A free grid can go down to one column and would like to be roughly square: 10 children
        // prefer 4 columns.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    float step = cellSize.x + spacing.x;
    // Each step includes a gap and the last gap is taken off: 3 columns of 100 with spacing 10
    // take 320 plus padding. The flexible size of -1 means no opinion.
    SetLayoutInputForAxis(padding.horizontal() + step * minColumns - spacing.x,
                          padding.horizontal() + step * preferredColumns - spacing.x, -1.f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int count = static_cast<int>(rectChildren_.size());
    int cc = std::max(1, constraintCount);
    int minRows;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = (count + cc - 1) / cc;
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = cc;
    } else {
        // Reads the current width, so the horizontal pass must have set it before the rows are
        // counted.
        float width = rectTransform() ? rectTransform()->rect().width : 0.f;
        // n cells have n - 1 gaps, so one gap is added to the space before dividing: (320 + 10) /
        // 110 = 3 columns. The 0.001 keeps rounding errors from dropping a column that fits
        // exactly.
        int cellsX = std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                             (cellSize.x + spacing.x))));
        minRows = (count + cellsX - 1) / cellsX;
    }
    float minSpace = padding.vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1.f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() {
    SetCellsAlongAxis(1);
    DetectChanges();
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    int count = static_cast<int>(rectChildren_.size());
    if (axis == 0) {
        // Sizes only; positions need both axes and come with the vertical pass.
        for (RectTransform* child : rectChildren_)
            child->SetAnchorsPositionAndSize({0.f, 1.f}, {0.f, 1.f}, child->anchoredPosition(), cellSize);
        return;
    }
    auto* rt = rectTransform();
    // An empty grid has to leave here, since std::clamp below needs an upper bound of at least 1.
    if (!rt || count == 0) return;
    float width = rt->rect().width, height = rt->rect().height;
    int cc = std::max(1, constraintCount);
    int cellsX = 1, cellsY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = cc;
        if (count > cellsX) cellsY = (count + cellsX - 1) / cellsX;
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = cc;
        if (count > cellsY) cellsX = (count + cellsY - 1) / cellsY;
    } else {
        auto fit = [](float space, int pad, float cell, float gap) {
            if (cell + gap <= 0.f) return INT_MAX;
            return std::max(1, static_cast<int>(std::floor((space - pad + gap + 0.001f) / (cell + gap))));
        };
        cellsX = fit(width, padding.horizontal(), cellSize.x, spacing.x);
        cellsY = fit(height, padding.vertical(), cellSize.y, spacing.y);
    }
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    int perMainAxis, actualX, actualY;
    // The grid is aligned by the cells in use, not by those that would fit: 3 children with room
    // for 5 columns count as 3 columns wide. perMainAxis keeps the full count, as it decides where
    // a line wraps.
    if (startAxis == Axis::Horizontal) {
        perMainAxis = cellsX;
        actualX = std::clamp(cellsX, 1, count);
        actualY = std::clamp(cellsY, 1, (count + perMainAxis - 1) / perMainAxis);
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX = std::clamp(cellsX, 1, (count + perMainAxis - 1) / perMainAxis);
    }
    Vector2 required{actualX * cellSize.x + (actualX - 1) * spacing.x,
                     actualY * cellSize.y + (actualY - 1) * spacing.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int x, y;
        // With 4 per line, child 5 lands in the second line at position 1. The start axis decides
        // whether a line is a row or a column.
        if (startAxis == Axis::Horizontal) {
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Mirrors within the cells in use, so filling from the right or the bottom keeps the block
        // where the alignment put it.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform* child = rectChildren_[static_cast<size_t>(i)];
        Vector2 pivot = child->pivot();
        float px = start.x + (cellSize.x + spacing.x) * x;
        float py = start.y + (cellSize.y + spacing.y) * y;
        // Turns the cell's top-left corner, measured downward, into the pivot's position with y
        // up.
        Vector2 ap{px + cellSize.x * pivot.x, -py - cellSize.y * (1.f - pivot.y)};
        child->SetAnchorsPositionAndSize({0.f, 1.f}, {0.f, 1.f}, ap, cellSize);
    }
}

// ---------------------------------------------------------------- ContentSizeFitter

void ContentSizeFitter::HandleSelfFittingAlongAxis(int axis) {
    // Sizes the object from what the components on that same object report, so a group there must
    // have computed its totals for this axis first.
    FitMode fit = axis == 0 ? horizontalFit : verticalFit;
    auto* rt = rectTransform();
    if (fit == FitMode::Unconstrained || !rt) return;
    float size =
        fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

void ContentSizeFitter::SetLayoutHorizontal() {
    // Records the mode this layout applies, so DetectChanges does not ask for another one on its
    // account.
    seenH_ = horizontalFit;
    HandleSelfFittingAlongAxis(0);
}

void ContentSizeFitter::SetLayoutVertical() {
    seenV_ = verticalFit;
    HandleSelfFittingAlongAxis(1);
}

void ContentSizeFitter::OnRectTransformDimensionsChange() {
    // Resized by its own rebuild: nothing more to do.
    if (UISystemOf(this).performingLayout()) return;
    SetDirty();
}

void ContentSizeFitter::DetectChanges() {
    if (seenH_ == horizontalFit && seenV_ == verticalFit) return;
    seenH_ = horizontalFit;
    seenV_ = verticalFit;
    SetDirty();
}

// ---------------------------------------------------------------- AspectRatioFitter

void AspectRatioFitter::UpdateRect() {
    auto* rt = rectTransform();
    // Returns before anything is recorded, so DetectChanges keeps trying until the fitter is
    // active and the ratio is positive.
    if (!rt || !IsActive() || aspectRatio <= 0.f) return;
    // The inputs are stored before the rect is written, so a check that follows sees them as
    // handled.
    seenMode_ = aspectMode;
    seenRatio_ = aspectRatio;
    auto* parent = Cast<RectTransform>(rt->parent());
    Vector2 parentSize = parent ? parent->rect().size() : Vector2::zero;
    seenParentSize_ = parentSize;
    switch (aspectMode) {
        case AspectMode::None:
            break;
        case AspectMode::WidthControlsHeight:
            rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, rt->rect().width / aspectRatio);
            break;
        case AspectMode::HeightControlsWidth:
            rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, rt->rect().height * aspectRatio);
            break;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            Vector2 size = parentSize;
            // True when a rect of the parent's height is narrower than the parent. In a 200x100
            // parent with ratio 1 it is true: FitInParent then takes the height and gives 100x100,
            // while EnvelopeParent takes the width and gives 200x200.
            bool widthLimited = parentSize.y * aspectRatio < parentSize.x;
            if (widthLimited ^ (aspectMode == AspectMode::FitInParent))
                size.y = parentSize.x / aspectRatio;
            else
                size.x = parentSize.y * aspectRatio;
            // With anchors stretched over the parent, the size delta is the difference from the
            // parent's size: 100x100 in 200x100 is stored as (-100, 0).
            rt->SetAnchorsPositionAndSize(Vector2::zero, Vector2::one, Vector2::zero, size - parentSize);
            break;
        }
    }
}

void AspectRatioFitter::OnRectTransformDimensionsChange() { UpdateRect(); }

void AspectRatioFitter::DetectChanges() {
    auto* rt = rectTransform();
    auto* parent = rt ? Cast<RectTransform>(rt->parent()) : nullptr;
    // The parent's size is polled too, as both parent modes depend on it. A parent without a
    // RectTransform counts as zero, just as in UpdateRect, so the two agree.
    Vector2 parentSize = parent ? parent->rect().size() : Vector2::zero;
    if (seenMode_ == aspectMode && seenRatio_ == aspectRatio && parentSize.x == seenParentSize_.x &&
        parentSize.y == seenParentSize_.y)
        return;
    UpdateRect();
}

}  // namespace engine
