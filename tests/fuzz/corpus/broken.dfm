object E: TE
  S = [a,
