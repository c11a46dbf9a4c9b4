// One triangle that covers the whole viewport; u_FlipY at -1 draws it upside
// down, as GlBackdrop keeps it for the screen.
uniform float u_FlipY;

out vec2 v_UV;

void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_UV = corner;
    gl_Position = vec4((corner * 2.0 - 1.0) * vec2(1.0, u_FlipY), 1.0, 1.0);
}
