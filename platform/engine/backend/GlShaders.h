#pragma once

namespace engine::glsl {

// Two programs serve the fixed shader set: kPlainFragment the default shaders
// (texture times colour, alpha blended), kBlendFragment (GlBlendShaders.h) the
// blend shaders.
inline constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uFrame;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos / uFrame * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kPlainFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

}  // namespace engine::glsl
