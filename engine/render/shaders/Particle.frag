// A soft round drop, or the particle texture when one is set.
in vec2 v_UV;
in vec4 v_Color;

uniform sampler2D _MainTex;
uniform float _UseTexture;

out vec4 o_Color;

void main() {
    float alpha;
    vec3 tint = vec3(1.0);
    if (_UseTexture > 0.5) {
        vec4 texel = texture(_MainTex, v_UV);
        alpha = texel.a;
        tint = texel.rgb;
    } else {
        float r = length(v_UV * 2.0 - 1.0);
        alpha = 1.0 - smoothstep(0.35, 1.0, r);
        // A faint highlight makes a drop read as water, not as a flat dot.
        tint += vec3(0.18) * (1.0 - smoothstep(0.0, 0.4, length(v_UV - vec2(0.4, 0.6))));
    }
    o_Color = vec4(v_Color.rgb * tint, v_Color.a * alpha);
}
