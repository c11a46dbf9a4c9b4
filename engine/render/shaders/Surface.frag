// The look of a level object: the clean surface (_MainTex) where the mask's
// alpha is 0, the dirt (_DirtTex tinted by _DirtColor) where it is 1, a
// smooth blend between; the paint layer of colour-mode levels (_ColorTex)
// over both; and a bright band (_Width wide) that sweeps across the object
// as _TimeController runs from 0 to 1.
in vec3 v_WorldPosition;
in vec3 v_Normal;
in vec2 v_UV;

uniform sampler2D _MainTex;
uniform sampler2D _MaskTex;
uniform sampler2D _DirtTex;
uniform sampler2D _ColorTex;
uniform vec4 _Color;
uniform vec4 _DirtColor;
uniform float _Width;
uniform float _TimeController;

uniform vec3 u_LightDirection;
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
uniform vec3 u_CameraPosition;
uniform vec3 u_ObjectCenter;
uniform float u_ObjectRadius;

out vec4 o_Color;

void main() {
    vec3 clean = texture(_MainTex, v_UV).rgb * _Color.rgb;
    vec3 dirt = texture(_DirtTex, v_UV).rgb * _DirtColor.rgb;
    float dirtAmount = smoothstep(0.0, 1.0, texture(_MaskTex, v_UV).a);
    vec3 albedo = mix(clean, dirt, dirtAmount);
    vec4 paint = texture(_ColorTex, v_UV);
    albedo = mix(albedo, paint.rgb, paint.a);

    vec3 n = normalize(v_Normal) * (gl_FrontFacing ? 1.0 : -1.0);
    vec3 toLight = -u_LightDirection;
    float diffuse = max(dot(n, toLight), 0.0);
    vec3 toEye = normalize(u_CameraPosition - v_WorldPosition);
    // Clean, wet surfaces catch a highlight; dirt stays matte.
    float gloss = pow(max(dot(n, normalize(toLight + toEye)), 0.0), 40.0) * 0.45 * (1.0 - dirtAmount);
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.18;
    vec3 color = albedo * (u_Ambient + u_LightColor * diffuse) + u_LightColor * gloss + vec3(rim);

    if (_Width > 0.0) {
        float across = dot(v_WorldPosition - u_ObjectCenter, normalize(vec3(1.0, 1.0, 0.0)));
        float s = across / max(2.0 * u_ObjectRadius, 1e-4) + 0.5;
        float centre = mix(-_Width, 1.0 + _Width, clamp(_TimeController, 0.0, 1.0));
        float band = 1.0 - smoothstep(0.0, _Width * 0.5, abs(s - centre));
        color += vec3(band * 0.65);
    }
    o_Color = vec4(color, 1.0);
}
