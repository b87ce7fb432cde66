// Gaussian blur of the sprite's texture around each pixel.
//
// gaussianCoefficient holds the sampling radius R (in pixels), the exponent scale s = -1 / (2 sigma^2), the
// normaliser P = -s / pi and W, the sum of every weight added below, so that a flat picture keeps its colour.
// The terms: the centre once; for each i in 1..R the four axis points at distance i, each at half of
// P e^(s i^2); and for each i in 0..R, j in 1..R the point (i, j) turned through the four quarters, each at
// P e^(s (i^2 + j^2)). The loops run to the largest radius and stop at R, as GLSL ES wants constant bounds.
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif

varying vec4 v_color;
varying vec2 v_texCoord;

uniform sampler2D u_texture;
uniform vec2 onePixelSize;
uniform vec4 gaussianCoefficient;

const int kMaxRadius = 20;

vec4 sampleAt(float x, float y) {
    return texture2D(u_texture, v_texCoord + vec2(x, y) * onePixelSize);
}

void main() {
    int radius = int(gaussianCoefficient.x + 0.5);
    vec4 centre = texture2D(u_texture, v_texCoord);
    if (radius < 1) {
        gl_FragColor = v_color * centre;
        return;
    }
    float s = gaussianCoefficient.y;
    float p = gaussianCoefficient.z;
    vec4 sum = p * centre;
    for (int i = 0; i <= kMaxRadius; ++i) {
        if (i > radius) break;
        float fi = float(i);
        if (i > 0) {
            float axisWeight = 0.5 * p * exp(s * fi * fi);
            sum += axisWeight * (sampleAt(fi, 0.0) + sampleAt(-fi, 0.0) + sampleAt(0.0, fi) + sampleAt(0.0, -fi));
        }
        for (int j = 1; j <= kMaxRadius; ++j) {
            if (j > radius) break;
            float fj = float(j);
            float w = p * exp(s * (fi * fi + fj * fj));
            sum += w * (sampleAt(fi, fj) + sampleAt(-fj, fi) + sampleAt(-fi, -fj) + sampleAt(fj, -fi));
        }
    }
    gl_FragColor = v_color * (sum / gaussianCoefficient.w);
}
