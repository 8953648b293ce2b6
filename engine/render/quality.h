#pragma once
// Quality switches the games flip: anti-aliasing samples, vsync and shadows as flags. They stay as a
// game leaves them. The window reads vSyncCount and antiAliasing; shadows are accepted and not drawn.
#include <string>
#include <vector>

namespace engine {

enum class ShadowQuality { Disable, HardOnly, All };
enum class ShadowResolution { Low, Medium, High, VeryHigh };

struct QualitySettings {
    static inline int antiAliasing = 0;  // 0, 2, 4 or 8 samples; others round down to one of those
    static inline int vSyncCount = 1;    // 0 off, 1 every vertical blank
    static inline ShadowQuality shadows = ShadowQuality::All;
    static inline ShadowResolution shadowResolution = ShadowResolution::Medium;
    static inline float shadowDistance = 40.f;
    static inline int pixelLightCount = 4;
    static inline float lodBias = 1.f;
    static inline int masterTextureLimit = 0;
    static inline bool softParticles = false;
    static inline bool realtimeReflectionProbes = false;

    static std::vector<std::string> names() { return {"Low", "Medium", "High"}; }
    static int GetQualityLevel() { return level_; }
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    // antiAliasing rounded to a supported sample count.
    static int effectiveAntiAliasing();
    static void Reset();

private:
    static inline int level_ = 2;
};

// Dynamic resolution: cameras that draw to the screen draw into a buffer scaled by these factors and
// are stretched onto it before the UI, which stays at full resolution. 1 draws straight to the screen.
struct ScalableBufferManager {
    static float widthScaleFactor() { return width_; }
    static float heightScaleFactor() { return height_; }
    // Each factor is clamped to 0.1..1.
    static void ResizeBuffers(float widthScale, float heightScale);

private:
    static inline float width_ = 1.f;
    static inline float height_ = 1.f;
};

}  // namespace engine
