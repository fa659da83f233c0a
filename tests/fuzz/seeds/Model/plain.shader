#pragma pass Forward
#ifdef VERTEX
void main() { gl_Position = vec4(aPosition, 1.0); }
#endif
#ifdef FRAGMENT
void main() { oColor = vec4(1.0); }
#endif
