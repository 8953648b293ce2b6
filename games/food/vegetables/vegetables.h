#pragma once
// Vegetable cutting: each press of the cut button strokes the knife and the outermost slice drops
// off with a random push; the board glides so the next slice lies under the knife. When two slices
// are left the counter goes up and the next kind of vegetable comes.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace games::vegetables {

class gravityscale : public engine::Behaviour {
public:
    static engine::Ref<gravityscale> instance;

    // Designer-set.
    engine::Ref<engine::GameObject> plane;  // the board: children 0 and 1 are its own parts, 2 the vegetable
    engine::Ref<engine::GameObject> carr;
    std::vector<engine::Ref<engine::GameObject>> carrotprefab;
    int vegetableIndex = 0;
    int no = 15;
    int indexno = 15;
    std::vector<engine::Vector3> positionsForKnife;
    engine::Ref<engine::Transform> knife;
    float thrust = 3.f;
    float gravityValue = -9.81f;
    float time = 0.35f;
    engine::Ref<engine::AudioSource> asource;
    std::shared_ptr<engine::AudioClip> clip;
    engine::Ref<engine::Text> slicesCount;
    bool check = true;
    int randomno = 0;
    engine::Ref<engine::Toggle> _vibrate;
    engine::Ref<engine::GameObject> vibrationBtn;
    bool IsVibration = true;
    // Where fallen slices lie: in the game's tree but not on the moving board.
    engine::Ref<engine::Transform> fallenParent;

    // A kind of vegetable, by its template's tag: where it lies on the board and the board's positions.
    struct KindLayout {
        engine::Vector3 instantiatedPosition;
        std::vector<engine::Vector3> positions;
    };
    std::map<std::string, KindLayout> kinds;  // "carrot", "cucumber", "raddish", "bringal", "ladyFinger", "chilli"

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void startCuttingFun();
    void vibrationBtnFun();
    void plane_pos();
    void checktrue() { check = true; }
    int finished() const { return finished_; }

private:
    engine::Routine delay();
    engine::GameObject* Spawn(int index);
    void ApplyKind(engine::GameObject* vegetable, bool placeBoard);
    void StrokeKnife();
    int finished_ = 0;
    engine::Vector3 knifeRest_;
    std::vector<engine::Ref<engine::GameObject>> fallen_;
};

}  // namespace games::vegetables
