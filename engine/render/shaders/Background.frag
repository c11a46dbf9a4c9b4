// The backdrop: its colours come with the grid, worked out on the CPU once
// for every look (gradient or picture), so a pixel reads nothing.
in vec4 v_Color;

out vec4 o_Color;

void main() {
    o_Color = vec4(v_Color.rgb, 1.0);
}
