// A soft vertical gradient with a gentle light behind the object, or a
// picture (_MainTex, when _UseTexture is 1) covering the screen.
in vec2 v_UV;

uniform vec4 _TopColor;
uniform vec4 _BottomColor;
uniform sampler2D _MainTex;
uniform float _UseTexture;
uniform float _Glow;
uniform vec2 u_ViewportSize;

out vec4 o_Color;

void main() {
    float t = smoothstep(0.0, 1.0, v_UV.y);
    vec3 color = mix(_BottomColor.rgb, _TopColor.rgb, t);
    vec2 aspect = vec2(u_ViewportSize.x / max(u_ViewportSize.y, 1.0), 1.0);
    float d = length((v_UV - vec2(0.5, 0.55)) * aspect);
    color += vec3(_Glow) * (1.0 - smoothstep(0.0, 0.55, d));
    color *= 1.0 - 0.18 * smoothstep(0.45, 1.1, length((v_UV - 0.5) * aspect * 1.4));
    if (_UseTexture > 0.5) {
        color = texture(_MainTex, v_UV).rgb;
    }
    o_Color = vec4(color, 1.0);
}
