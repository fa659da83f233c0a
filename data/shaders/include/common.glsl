// What every shader needs: the vertex attributes, the matrices and the way colour is stored.

uniform mat4 _ViewProjection;

#ifdef VERTEX
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;

#ifdef INSTANCED
layout(location = 4) in mat4 aPlacement;
layout(location = 8) in vec4 aInstanceColor;
mat4 Placement() { return aPlacement; }
vec4 VertexColor() { return aColor * aInstanceColor; }
#else
uniform mat4 _Model;
mat4 Placement() { return _Model; }
vec4 VertexColor() { return aColor; }
#endif
#else
out vec4 oColor;
#endif

// Between colour that is encoded for the display and linear light. Under this curve a product of encoded colours is
// the encoded product, so a texture can be lit without ever being decoded.
vec3 Decode(vec3 encoded) { return encoded * encoded; }
vec3 Encode(vec3 light) { return sqrt(max(light, 0.0)); }

// What to write to the bound target.
#ifdef LINEAR_TARGET
vec3 WriteLight(vec3 light) { return light; }
vec3 WriteEncoded(vec3 encoded) { return Decode(encoded); }
#else
vec3 WriteLight(vec3 light) { return Encode(light); }
vec3 WriteEncoded(vec3 encoded) { return encoded; }
#endif
