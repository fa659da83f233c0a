// What a glossy surface mirrors when a reflection probe holds it, or when the scene has a cubemap of its own.
#ifdef HAS_ProbeCube
uniform samplerCube _ProbeCube;
uniform vec4 _ProbeBoxMin;   // The box's corners; w is the intensity.
uniform vec4 _ProbeBoxMax;   // w is 1 when what is near is mirrored as standing on the box's walls.
uniform vec4 _ProbePosition; // Where the cube was seen from; w is 1 for linear light, 0 for encoded colour.

// Towards the point of the box's walls that the ray from `position` meets, as seen from where the cube was drawn.
vec3 ProbeRay(vec3 ray, vec3 position) {
    if (_ProbeBoxMax.w < 0.5)
        return ray;
    vec3 safe = mix(vec3(1e-4), ray, step(1e-4, abs(ray)));
    vec3 wall = mix(_ProbeBoxMin.xyz, _ProbeBoxMax.xyz, step(0.0, ray));
    vec3 along = (wall - position) / safe;
    float reach = max(min(min(along.x, along.y), along.z), 0.0);
    return position + ray * reach - _ProbePosition.xyz;
}

// Linear light, blurred over the cube's coarser levels as the gloss falls. Faces are drawn so that the cube is read
// with the world's directions, z reversed.
vec3 ProbeLight(vec3 ray, vec3 position, float gloss) {
    vec3 direction = ProbeRay(ray, position);
    float levels = log2(float(textureSize(_ProbeCube, 0).x));
    vec3 texel = textureLod(_ProbeCube, vec3(direction.x, direction.y, -direction.z), (1.0 - gloss) * levels).rgb;
    return _ProbeBoxMin.w * (_ProbePosition.w > 0.5 ? texel : Decode(texel));
}
#endif
