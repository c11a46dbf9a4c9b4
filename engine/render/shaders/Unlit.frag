in vec3 v_WorldPosition;
in vec3 v_Normal;
in vec2 v_UV;

uniform sampler2D _MainTex;
uniform vec4 _Color;

out vec4 o_Color;

void main() {
    o_Color = texture(_MainTex, v_UV) * _Color;
}
