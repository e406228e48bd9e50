OBJECT A: TA
 object B: TB
  Object C: TC
   x.y = z
  END
 end
end
