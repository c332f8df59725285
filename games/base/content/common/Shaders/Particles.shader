// Particles that add their light to what is behind them.
#shader "Particles/Additive"
#blend additive

#fragment
void main() { o_color = texture(_MainTex, v_uv) * v_color * _Color; }
