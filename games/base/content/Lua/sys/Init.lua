-- The value types that cross between the host and scripts as tables. The host builds them through each class's
-- New and reads them through its Get, so those keep their parameters and results.

local sqrt, abs, min, max, sin, cos, acos = math.sqrt, math.abs, math.min, math.max, math.sin, math.cos, math.acos
local rad, deg = math.rad, math.deg
local setmetatable, type, tostring, format = setmetatable, type, tostring, string.format

local function Class(name)
    local class = { class = name }
    class.__index = class
    return class
end

local function Clamp(value, low, high)
    return value < low and low or (value > high and high or value)
end

-- Vector2 ---------------------------------------------------------------------------------------------------------

Vector2 = Class("Vector2")

function Vector2.New(x, y)
    return setmetatable({ x = x or 0, y = y or 0 }, Vector2)
end

function Vector2.Get(v)
    return v.x, v.y
end

function Vector2:Set(x, y) self.x, self.y = x, y end
function Vector2:Clone() return Vector2.New(self.x, self.y) end
function Vector2:SqrMagnitude() return self.x * self.x + self.y * self.y end
function Vector2:Magnitude() return sqrt(self.x * self.x + self.y * self.y) end

function Vector2:Normalize()
    local length = self:Magnitude()
    if length > 1e-5 then return Vector2.New(self.x / length, self.y / length) end
    return Vector2.New(0, 0)
end

function Vector2.Dot(a, b) return a.x * b.x + a.y * b.y end
function Vector2.Distance(a, b) return (a - b):Magnitude() end
function Vector2.Lerp(a, b, t)
    t = Clamp(t, 0, 1)
    return Vector2.New(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t)
end
function Vector2.Scale(a, b) return Vector2.New(a.x * b.x, a.y * b.y) end
function Vector2.Min(a, b) return Vector2.New(min(a.x, b.x), min(a.y, b.y)) end
function Vector2.Max(a, b) return Vector2.New(max(a.x, b.x), max(a.y, b.y)) end

Vector2.__add = function(a, b) return Vector2.New(a.x + b.x, a.y + b.y) end
Vector2.__sub = function(a, b) return Vector2.New(a.x - b.x, a.y - b.y) end
Vector2.__unm = function(a) return Vector2.New(-a.x, -a.y) end
Vector2.__mul = function(a, b)
    if type(a) == "number" then return Vector2.New(a * b.x, a * b.y) end
    if type(b) == "number" then return Vector2.New(a.x * b, a.y * b) end
    return Vector2.New(a.x * b.x, a.y * b.y)
end
Vector2.__div = function(a, d) return Vector2.New(a.x / d, a.y / d) end
Vector2.__eq = function(a, b) return (a - b):SqrMagnitude() < 1e-10 end
Vector2.__tostring = function(v) return format("(%.2f, %.2f)", v.x, v.y) end

function Vector2.zero() return Vector2.New(0, 0) end
function Vector2.one() return Vector2.New(1, 1) end

-- Vector3 ---------------------------------------------------------------------------------------------------------

Vector3 = Class("Vector3")

function Vector3.New(x, y, z)
    return setmetatable({ x = x or 0, y = y or 0, z = z or 0 }, Vector3)
end

function Vector3.Get(v)
    return v.x, v.y, v.z
end

function Vector3:Set(x, y, z) self.x, self.y, self.z = x, y, z end
function Vector3:Clone() return Vector3.New(self.x, self.y, self.z) end
function Vector3:SqrMagnitude() return self.x * self.x + self.y * self.y + self.z * self.z end
function Vector3:Magnitude() return sqrt(self:SqrMagnitude()) end

function Vector3:Normalize()
    local length = self:Magnitude()
    if length > 1e-5 then return Vector3.New(self.x / length, self.y / length, self.z / length) end
    return Vector3.New(0, 0, 0)
end

function Vector3.Dot(a, b) return a.x * b.x + a.y * b.y + a.z * b.z end
function Vector3.Cross(a, b)
    return Vector3.New(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x)
end
function Vector3.Distance(a, b) return (a - b):Magnitude() end
function Vector3.Lerp(a, b, t)
    t = Clamp(t, 0, 1)
    return Vector3.New(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t)
end
function Vector3.Scale(a, b) return Vector3.New(a.x * b.x, a.y * b.y, a.z * b.z) end
function Vector3.Min(a, b) return Vector3.New(min(a.x, b.x), min(a.y, b.y), min(a.z, b.z)) end
function Vector3.Max(a, b) return Vector3.New(max(a.x, b.x), max(a.y, b.y), max(a.z, b.z)) end
function Vector3.Angle(a, b)
    local lengths = a:Magnitude() * b:Magnitude()
    if lengths < 1e-10 then return 0 end
    return deg(acos(Clamp(Vector3.Dot(a, b) / lengths, -1, 1)))
end
function Vector3.Project(v, onto)
    local length = onto:SqrMagnitude()
    if length < 1e-10 then return Vector3.New(0, 0, 0) end
    return onto * (Vector3.Dot(v, onto) / length)
end

Vector3.__add = function(a, b) return Vector3.New(a.x + b.x, a.y + b.y, a.z + b.z) end
Vector3.__sub = function(a, b) return Vector3.New(a.x - b.x, a.y - b.y, a.z - b.z) end
Vector3.__unm = function(a) return Vector3.New(-a.x, -a.y, -a.z) end
Vector3.__mul = function(a, b)
    if type(a) == "number" then return Vector3.New(a * b.x, a * b.y, a * b.z) end
    if type(b) == "number" then return Vector3.New(a.x * b, a.y * b, a.z * b) end
    return Vector3.New(a.x * b.x, a.y * b.y, a.z * b.z)
end
Vector3.__div = function(a, d) return Vector3.New(a.x / d, a.y / d, a.z / d) end
Vector3.__eq = function(a, b) return (a - b):SqrMagnitude() < 1e-10 end
Vector3.__tostring = function(v) return format("(%.2f, %.2f, %.2f)", v.x, v.y, v.z) end

function Vector3.zero() return Vector3.New(0, 0, 0) end
function Vector3.one() return Vector3.New(1, 1, 1) end
function Vector3.up() return Vector3.New(0, 1, 0) end
function Vector3.down() return Vector3.New(0, -1, 0) end
function Vector3.right() return Vector3.New(1, 0, 0) end
function Vector3.left() return Vector3.New(-1, 0, 0) end
function Vector3.forward() return Vector3.New(0, 0, 1) end
function Vector3.back() return Vector3.New(0, 0, -1) end

-- Vector4 ---------------------------------------------------------------------------------------------------------

Vector4 = Class("Vector4")

function Vector4.New(x, y, z, w)
    return setmetatable({ x = x or 0, y = y or 0, z = z or 0, w = w or 0 }, Vector4)
end

function Vector4.Get(v)
    return v.x, v.y, v.z, v.w
end

function Vector4:SqrMagnitude() return self.x * self.x + self.y * self.y + self.z * self.z + self.w * self.w end
function Vector4:Magnitude() return sqrt(self:SqrMagnitude()) end
function Vector4.Dot(a, b) return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w end
function Vector4.Lerp(a, b, t)
    t = Clamp(t, 0, 1)
    return a + (b - a) * t
end

Vector4.__add = function(a, b) return Vector4.New(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w) end
Vector4.__sub = function(a, b) return Vector4.New(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w) end
Vector4.__unm = function(a) return Vector4.New(-a.x, -a.y, -a.z, -a.w) end
Vector4.__mul = function(a, b)
    if type(a) == "number" then a, b = b, a end
    return Vector4.New(a.x * b, a.y * b, a.z * b, a.w * b)
end
Vector4.__div = function(a, d) return Vector4.New(a.x / d, a.y / d, a.z / d, a.w / d) end
Vector4.__eq = function(a, b) return (a - b):SqrMagnitude() < 1e-10 end
Vector4.__tostring = function(v) return format("(%.2f, %.2f, %.2f, %.2f)", v.x, v.y, v.z, v.w) end

-- Quaternion ------------------------------------------------------------------------------------------------------

Quaternion = Class("Quaternion")

function Quaternion.New(x, y, z, w)
    return setmetatable({ x = x or 0, y = y or 0, z = z or 0, w = w or 1 }, Quaternion)
end

function Quaternion.Get(q)
    return q.x, q.y, q.z, q.w
end

function Quaternion.identity() return Quaternion.New(0, 0, 0, 1) end

function Quaternion.AngleAxis(angle, axis)
    local n = axis:Normalize()
    local half = rad(angle) * 0.5
    local s = sin(half)
    return Quaternion.New(n.x * s, n.y * s, n.z * s, cos(half))
end

-- Turns about Z first, then X, then Y, as the engine does.
function Quaternion.Euler(x, y, z)
    if type(x) == "table" then x, y, z = x.x, x.y, x.z end
    local qx = Quaternion.AngleAxis(x, Vector3.right())
    local qy = Quaternion.AngleAxis(y, Vector3.up())
    local qz = Quaternion.AngleAxis(z, Vector3.forward())
    return qy * qx * qz
end

function Quaternion.Dot(a, b) return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w end

function Quaternion:Normalize()
    local length = sqrt(Quaternion.Dot(self, self))
    if length < 1e-10 then return Quaternion.identity() end
    return Quaternion.New(self.x / length, self.y / length, self.z / length, self.w / length)
end

function Quaternion:Inverse()
    local n = Quaternion.Dot(self, self)
    if n < 1e-10 then return Quaternion.identity() end
    return Quaternion.New(-self.x / n, -self.y / n, -self.z / n, self.w / n)
end

function Quaternion.Angle(a, b)
    local dot = min(abs(Quaternion.Dot(a, b)), 1)
    return dot > 0.999999 and 0 or deg(acos(dot) * 2)
end

function Quaternion:MulVec3(v)
    local qv = Vector3.New(self.x, self.y, self.z)
    local t = Vector3.Cross(qv, v) * 2
    return v + t * self.w + Vector3.Cross(qv, t)
end

Quaternion.__mul = function(a, b)
    if getmetatable(b) == Vector3 then return a:MulVec3(b) end
    return Quaternion.New(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                          a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
                          a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z)
end
Quaternion.__eq = function(a, b) return Quaternion.Dot(a, b) > 1 - 1e-6 end
Quaternion.__tostring = function(q) return format("(%.3f, %.3f, %.3f, %.3f)", q.x, q.y, q.z, q.w) end

-- Color -----------------------------------------------------------------------------------------------------------

Color = Class("Color")

function Color.New(r, g, b, a)
    return setmetatable({ r = r or 0, g = g or 0, b = b or 0, a = a or 1 }, Color)
end

function Color.Get(c)
    return c.r, c.g, c.b, c.a
end

function Color.Lerp(a, b, t)
    t = Clamp(t, 0, 1)
    return Color.New(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t)
end

Color.__add = function(a, b) return Color.New(a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a) end
Color.__sub = function(a, b) return Color.New(a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a) end
Color.__mul = function(a, b)
    if type(a) == "number" then a, b = b, a end
    if type(b) == "number" then return Color.New(a.r * b, a.g * b, a.b * b, a.a * b) end
    return Color.New(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a)
end
Color.__div = function(a, d) return Color.New(a.r / d, a.g / d, a.b / d, a.a / d) end
Color.__eq = function(a, b)
    return abs(a.r - b.r) < 1e-5 and abs(a.g - b.g) < 1e-5 and abs(a.b - b.b) < 1e-5 and abs(a.a - b.a) < 1e-5
end
Color.__tostring = function(c) return format("RGBA(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, c.a) end

function Color.white() return Color.New(1, 1, 1, 1) end
function Color.black() return Color.New(0, 0, 0, 1) end
function Color.clear() return Color.New(0, 0, 0, 0) end
function Color.red() return Color.New(1, 0, 0, 1) end
function Color.green() return Color.New(0, 1, 0, 1) end
function Color.blue() return Color.New(0, 0, 1, 1) end

-- Ray -------------------------------------------------------------------------------------------------------------

Ray = Class("Ray")

-- The host hands the direction first.
function Ray.New(direction, origin)
    return setmetatable({ direction = direction:Normalize(), origin = origin:Clone() }, Ray)
end

function Ray.Get(ray)
    local o, d = ray.origin, ray.direction
    return o.x, o.y, o.z, d.x, d.y, d.z
end

function Ray:GetPoint(distance) return self.origin + self.direction * distance end
Ray.__tostring = function(r) return format("Origin: %s, Dir: %s", tostring(r.origin), tostring(r.direction)) end

-- Bounds ----------------------------------------------------------------------------------------------------------

Bounds = Class("Bounds")

function Bounds.New(center, size)
    return setmetatable({ center = center:Clone(), extents = size * 0.5 }, Bounds)
end

function Bounds.Get(b)
    local c, s = b.center, b:GetSize()
    return c.x, c.y, c.z, s.x, s.y, s.z
end

function Bounds:GetSize() return self.extents * 2 end
function Bounds:GetMin() return self.center - self.extents end
function Bounds:GetMax() return self.center + self.extents end

function Bounds:Contains(p)
    local lo, hi = self:GetMin(), self:GetMax()
    return p.x >= lo.x and p.y >= lo.y and p.z >= lo.z and p.x <= hi.x and p.y <= hi.y and p.z <= hi.z
end

function Bounds:Encapsulate(p)
    local lo, hi = Vector3.Min(self:GetMin(), p), Vector3.Max(self:GetMax(), p)
    self.center = (lo + hi) * 0.5
    self.extents = (hi - lo) * 0.5
end

Bounds.__tostring = function(b)
    return format("Center: %s, Extents: %s", tostring(b.center), tostring(b.extents))
end

-- Touch and Raycast: only the host makes them. ------------------------------------------------------------------

Touch = Class("Touch")

function Touch.New(fingerId, position, rawPosition, deltaPosition, deltaTime, tapCount, phase)
    return setmetatable({ fingerId = fingerId, position = position, rawPosition = rawPosition,
                          deltaPosition = deltaPosition, deltaTime = deltaTime, tapCount = tapCount,
                          phase = phase }, Touch)
end

Raycast = Class("Raycast")

function Raycast.New(collider, distance, normal, point, rigidbody, transform)
    return setmetatable({ collider = collider, distance = distance, normal = normal, point = point,
                          rigidbody = rigidbody, transform = transform }, Raycast)
end
