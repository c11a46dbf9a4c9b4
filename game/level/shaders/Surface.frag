// The look of a level object: the clean surface (_MainTex) where the mask's
// alpha is 0, the dirt (_DirtTex tinted by _DirtColor) where it is 1, a
// smooth blend between; the paint layer of colour-mode levels (_ColorTex)
// over both; and a bright band (_Width wide) that sweeps across the object
// as _TimeController runs from 0 to 1.
//
// The clean surface's finish: _Glossiness (0..1) tightens and brightens the
// highlight, _Metallic (0..1) darkens the diffuse and tints highlight and
// reflection with the surface colour (gold), _Crystal (0..1) makes it glassy:
// the sky seen through it, a bright fresnel rim, sharp sparkles. At 0 all
// three leave the plain wet-plastic look. Dirt never takes the finish.
//
// METALLIC, CRYSTAL and PAINT are defined only for materials that use them
// (SurfaceShader.cpp): without them the finish is plain and nothing is
// painted, and the shader does none of that work.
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
uniform float _Glossiness;
uniform float _Metallic;
uniform float _Crystal;

uniform vec3 u_LightDirection;
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
uniform vec3 u_CameraPosition;
uniform vec3 u_ObjectCenter;
uniform float u_ObjectRadius;
// The backdrop's colours, which metal reflects and crystal lets through.
uniform vec3 u_SkyTop;
uniform vec3 u_SkyBottom;

out vec4 o_Color;

// A cheap surroundings: the backdrop's gradient above the horizon with a
// bright band at it, a darker warm floor below. Enough for metal to show
// its curvature and for glass to mirror.
vec3 Surroundings(vec3 direction) {
    float up = direction.y;
    vec3 sky = mix(u_SkyBottom, u_SkyTop, smoothstep(0.0, 0.7, up));
    vec3 floorColor = u_SkyBottom * vec3(0.3, 0.27, 0.22);
    vec3 color = mix(floorColor, sky, smoothstep(-0.12, 0.02, up));
    float horizon = 1.0 - smoothstep(0.0, 0.12, abs(up - 0.08));
    return color + vec3(0.6) * horizon;
}

// The backdrop as seen through glass: no floor, only the gradient.
vec3 Backdrop(vec3 direction) {
    return mix(u_SkyBottom, u_SkyTop, smoothstep(-0.6, 0.8, direction.y));
}

void main() {
    vec3 clean = texture(_MainTex, v_UV).rgb * _Color.rgb;
    vec3 dirt = texture(_DirtTex, v_UV).rgb * _DirtColor.rgb;
    // The mask's alpha, kept alone on the GPU and read from its first channel.
    float dirtAmount = smoothstep(0.0, 1.0, texture(_MaskTex, v_UV).r);
    vec3 albedo = mix(clean, dirt, dirtAmount);
#ifdef PAINT
    vec4 paint = texture(_ColorTex, v_UV);
    albedo = mix(albedo, paint.rgb, paint.a);
#endif

    float cleanAmount = 1.0 - dirtAmount;
    float glossiness = clamp(_Glossiness, 0.0, 1.0) * cleanAmount;
#ifdef METALLIC
    float metal = clamp(_Metallic, 0.0, 1.0) * cleanAmount;
#else
    const float metal = 0.0;
#endif
#ifdef CRYSTAL
    float crystal = clamp(_Crystal, 0.0, 1.0) * cleanAmount;
#else
    const float crystal = 0.0;
#endif

    vec3 n = normalize(v_Normal) * (gl_FrontFacing ? 1.0 : -1.0);
    vec3 toLight = -u_LightDirection;
    float diffuse = max(dot(n, toLight), 0.0);
    vec3 toEye = normalize(u_CameraPosition - v_WorldPosition);
    float facing = max(dot(n, toEye), 0.0);
    float nDotH = max(dot(n, normalize(toLight + toEye)), 0.0);

    // Clean, wet surfaces catch a highlight; dirt stays matte.
    float power = mix(40.0, 220.0, max(glossiness, crystal));
    float strength = 0.45 + 1.1 * glossiness + 1.2 * crystal;
    float gloss = pow(nDotH, power) * strength * cleanAmount;
    // Metal highlights keep the hue of the surface at full brightness.
    vec3 hue = albedo / max(max(albedo.r, max(albedo.g, albedo.b)), 0.05);
    vec3 highlight = u_LightColor * mix(vec3(1.0), hue, metal) * gloss;

    float rim = pow(1.0 - facing, 3.0) * 0.18;
    vec3 diffuseLight = u_Ambient + u_LightColor * diffuse;
    vec3 color = albedo * diffuseLight * (1.0 - 0.6 * metal) + highlight + vec3(rim);

#if defined(METALLIC) || defined(CRYSTAL)
    vec3 reflected = reflect(-toEye, n);
#endif
#ifdef METALLIC
    if (metal > 0.0) {
        // Polished metal mostly shows its surroundings, coloured by itself.
        float edge = pow(1.0 - facing, 5.0);
        vec3 tint = mix(albedo * hue, hue, edge * 0.6);
        color += Surroundings(reflected) * tint * (0.55 + 0.35 * glossiness) * metal;
    }
#endif
#ifdef CRYSTAL
    if (crystal > 0.0) {
        // The backdrop bent through the body, tinted by the glass; the
        // facets show through their own reflections and fresnel edges.
        vec3 through = refract(-toEye, n, 0.67);
        vec3 behind = Backdrop(through + n * 0.9) * mix(vec3(1.0), albedo, 0.8);
        // Light leaving a cut stone at grazing angles is mostly reflected
        // inside it: a darker band just inside the bright outline.
        behind *= 0.5 + 0.5 * smoothstep(0.15, 0.6, facing);
        float fresnel = 0.04 + 0.96 * pow(1.0 - facing, 5.0);
        // Glass mirrors a softer world than metal: light floor, bright sky.
        vec3 mirrored = mix(Surroundings(reflected), Backdrop(reflected), 0.5) * 1.2;
        vec3 glass = mix(behind * (0.8 + 0.3 * diffuse), mirrored, fresnel);
        glass += vec3(0.85) * pow(1.0 - facing, 2.5);
        glass += u_LightColor * pow(nDotH, 16.0) * 0.2;
        color = mix(color, glass + highlight + vec3(rim), crystal);
    }

#endif

    if (_Width > 0.0) {
        float across = dot(v_WorldPosition - u_ObjectCenter, normalize(vec3(1.0, 1.0, 0.0)));
        float s = across / max(2.0 * u_ObjectRadius, 1e-4) + 0.5;
        float centre = mix(-_Width, 1.0 + _Width, clamp(_TimeController, 0.0, 1.0));
        float band = 1.0 - smoothstep(0.0, _Width * 0.5, abs(s - centre));
        color += vec3(band * 0.65);
    }
    o_Color = vec4(color, 1.0);
}
