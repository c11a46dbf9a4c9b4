// The backdrop GlBackdrop keeps, copied texel for texel onto the viewport
// (a copy, so no filtering: every pixel comes out as it was drawn).
uniform sampler2D _MainTex;
uniform vec2 u_Origin;       // the viewport's bottom-left pixel
uniform float u_UpsideDown;  // 1: the kept rows run top first

out vec4 o_Color;

void main() {
    ivec2 size = textureSize(_MainTex, 0);
    ivec2 at = ivec2(gl_FragCoord.xy - u_Origin);
    if (u_UpsideDown > 0.5) {
        at.y = size.y - 1 - at.y;
    }
    o_Color = texelFetch(_MainTex, at, 0);
}
