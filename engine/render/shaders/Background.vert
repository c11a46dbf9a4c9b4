// The backdrop's grid (engine/render/BackdropGrid): positions from (0, 0) at
// the viewport's bottom-left corner to (1, 1) at its top-right, each with the
// backdrop's colour there.
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec4 a_Color;

out vec4 v_Color;

void main() {
    v_Color = a_Color;
    gl_Position = vec4(a_Position * 2.0 - 1.0, 1.0, 1.0);
}
