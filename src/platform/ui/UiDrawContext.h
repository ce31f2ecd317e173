// What a Graphic draws into: the canvas's ImGui draw list and conversions from UI screen
// coordinates (pixels from the bottom left) to ImGui's (from the top left).
// Include only from UI sources, so Dear ImGui stays out of game headers.
#pragma once
#include <imgui.h>

#include "platform/Math.h"
#include "platform/render/Camera.h"

namespace gn {

struct UiDrawContext {
    ImDrawList* list = nullptr;
    float screenHeight = 0.0f;
    float alpha = 1.0f;  // product of the canvas groups above the graphic
    ImTextureID fontTexture = nullptr;
    ImVec2 whiteUv{0.0f, 0.0f};

    ImVec2 ToIm(float x, float y) const { return ImVec2(x, screenHeight - y); }
    static ImU32 Pack(const Color& c) {
        return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, std::clamp(c.a, 0.0f, 1.0f)));
    }
    // A textured quad; uv (0,0) is the image's top left.
    void Quad(const Rect& screen, ImTextureID texture, ImVec2 uvMin, ImVec2 uvMax, ImU32 colour) const {
        ImVec2 a = ToIm(screen.x, screen.y + screen.height);
        ImVec2 b = ToIm(screen.x + screen.width, screen.y);
        if (texture == fontTexture) {
            list->PrimReserve(6, 4);
            list->PrimRectUV(a, b, uvMin, uvMax, colour);
        } else {
            list->AddImage(texture, a, b, uvMin, uvMax, colour);
        }
    }
    void Solid(const Rect& screen, ImU32 colour) const { Quad(screen, fontTexture, whiteUv, whiteUv, colour); }
};

}  // namespace gn
