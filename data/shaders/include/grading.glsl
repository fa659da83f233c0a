// What the colour grading's two shaders agree on: the look-up table's axes and what its texels hold.
//
// The table is a strip of N slices of N x N texels, blue growing from slice to slice, red along each slice and green
// up the strip. Its axes are encoded colour. Without "_HDR" they run from 0 to 1; with it they run, through a
// logarithm, up to an encoded 8 (64 times white), so that light above white keeps its grading. Whatever the format,
// a texel holds the graded colour encoded for the display.

const float HdrEncodedMax = 8.0;
const float HdrShaperSlope = 4.0; // How many of the table's nodes go to the darks.

float HdrShaperRange() { return log2(1.0 + HdrShaperSlope * HdrEncodedMax); }

// From the table's axes, 0 to 1, to encoded colour.
vec3 FromTableAxes(vec3 axes) {
#ifdef _HDR
    return (exp2(axes * HdrShaperRange()) - 1.0) / HdrShaperSlope;
#else
    return axes;
#endif
}

// From encoded colour to the table's axes.
vec3 ToTableAxes(vec3 encoded) {
#ifdef _HDR
    return clamp(log2(1.0 + HdrShaperSlope * max(encoded, 0.0)) / HdrShaperRange(), 0.0, 1.0);
#else
    return clamp(encoded, 0.0, 1.0);
#endif
}
